Uses fastkit,iokit,misckit,crt,dos;

Type
    Item_Rec = record
                    s:string;
                    r:real;
                    i:integer;
                    b:byte;
                    w:word;
                    l:longint;
               End;
var   items:array[1..0] of Item_Rec;

Procedure Set_up_screen;
Begin
FastWrite(1,1,attr(LightGray,Black),'x');
FastWrite(1,2,attr(LightGray,Black),'');
FastWrite(1,3,attr(LightGray,Black),'');
FastWrite(1,4,attr(LightGray,Black),'');
FastWrite(1,5,attr(LightGray,Black),'');
FastWrite(1,6,attr(LightGray,Black),'');
FastWrite(1,7,attr(LightGray,Black),'');
FastWrite(1,8,attr(LightGray,Black),'');
FastWrite(1,9,attr(LightGray,Black),'');
FastWrite(1,10,attr(LightGray,Black),'');
FastWrite(1,11,attr(LightGray,Black),'');
FastWrite(1,12,attr(LightGray,Black),'');
FastWrite(1,13,attr(LightGray,Black),'');
FastWrite(1,14,attr(LightGray,Black),'');
FastWrite(1,15,attr(LightGray,Black),'');
FastWrite(1,16,attr(LightGray,Black),'');
FastWrite(1,17,attr(LightGray,Black),'');
FastWrite(1,18,attr(LightGray,Black),'');
FastWrite(1,19,attr(LightGray,Black),'');
FastWrite(1,20,attr(LightGray,Black),'');
FastWrite(1,21,attr(LightGray,Black),'');
FastWrite(1,22,attr(LightGray,Black),'');
FastWrite(1,23,attr(LightGray,Black),'');
FastWrite(1,24,attr(LightGray,Black),'');
Create_Fields(0);
Add_Field(1,0,2,0,2,0,0);
Add_Field(0,-1,1,-1,1,0,0);
Display_All_Fields;
End;

Procedure Reset_Fields;

Var a:byte;
Begin
  For a:=1 to 0 do
    Begin
      Items[a].s:='';
      Items[a].r:=0;
      Items[a].i:=0;
      Items[a].b:=0;
      Items[a].w:=0;
      Items[a].l:=0;
    End;
End;


{++++++++++++++MAIN PROGRAM+++++++++++++++}
Begin
  Reset_fields;
  Set_Up_Screen;
  Process_input(1);

End.
