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
var   items:array[1..2] of Item_Rec;

Procedure Set_up_screen;
Begin
FastWrite(1,1,attr(LightCyan,Brown),'     ''q''');
FastWrite(1,2,attr(LightCyan,Brown),''#9'B   ');
FastWrite(1,3,attr(LightCyan,Brown),'');
FastWrite(1,4,attr(LightCyan,Brown),'');
FastWrite(1,5,attr(LightCyan,Brown),'');
FastWrite(1,6,attr(LightCyan,Brown),'');
FastWrite(1,7,attr(LightCyan,Brown),'');
FastWrite(1,8,attr(LightCyan,Brown),'');
FastWrite(1,9,attr(LightCyan,Brown),'');
FastWrite(1,10,attr(LightCyan,Brown),'');
FastWrite(1,11,attr(LightCyan,Brown),'');
FastWrite(1,12,attr(LightCyan,Brown),'');
FastWrite(1,13,attr(LightCyan,Brown),'');
FastWrite(1,14,attr(LightCyan,Brown),'');
FastWrite(1,15,attr(LightCyan,Brown),'');
FastWrite(1,16,attr(LightCyan,Brown),'');
FastWrite(1,17,attr(LightCyan,Brown),'');
FastWrite(1,18,attr(LightCyan,Brown),'');
FastWrite(1,19,attr(LightCyan,Brown),'');
FastWrite(1,20,attr(LightCyan,Brown),'');
FastWrite(1,21,attr(LightCyan,Brown),'');
FastWrite(1,22,attr(LightCyan,Brown),'');
FastWrite(1,23,attr(LightCyan,Brown),'');
FastWrite(1,24,attr(LightCyan,Brown),'');
WriteAT(1,1,Red+Blink,Brown,'A ');
WriteAT(3,2,White,Brown,' ');
Create_Fields(2);
Add_Field(1,2,2,2,2,4,1);
Add_Field(2,1,1,1,1,5,2);
String_field(1,items[1].s,'X');
Real_field(2,items[2].r,'9',0,0);
Display_All_Fields;
End;

Procedure Reset_Fields;

Var a:byte;
Begin
  For a:=1 to 2 do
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
