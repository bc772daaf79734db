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
var   items:array[1..7] of Item_Rec;

Procedure Set_up_screen;
Begin
FastWrite(1,1,attr(Yellow,Blue),'ษออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออป');
FastWrite(1,2,attr(Yellow,Blue),'บ                             CUSTOMER RECORD                                  บ');
FastWrite(1,3,attr(Yellow,Blue),'ฬออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออน');
FastWrite(1,4,attr(Yellow,Blue),'บ  Name:                                                                       บ');
FastWrite(1,5,attr(Yellow,Blue),'บ  Balance:                                                                    บ');
FastWrite(1,6,attr(Yellow,Blue),'บ  Visits:                                                                     บ');
FastWrite(1,7,attr(Yellow,Blue),'บ  Age:                                                                        บ');
FastWrite(1,8,attr(Yellow,Blue),'บ  Code:                                                                       บ');
FastWrite(1,9,attr(Yellow,Blue),'บ  Account:                 Branch:                                            บ');
FastWrite(1,10,attr(Yellow,Blue),'บ                                                                              บ');
FastWrite(1,11,attr(Yellow,Blue),'บ      = Save        = Quit                                                    บ');
FastWrite(1,12,attr(Yellow,Blue),'ศออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออผ');
FastWrite(1,13,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,14,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,15,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,16,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,17,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,18,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,19,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,20,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,21,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,22,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,23,attr(Yellow,Blue),'                                                                                ');
FastWrite(1,24,attr(Yellow,Blue),'                                                                                ');
WriteAT(4,11,Yellow,Blue,'F10');
WriteAT(18,11,LightRed+Blink,Blue,'Esc');
Create_Fields(7);
Add_Field(1,7,2,7,2,14,4);
Add_Field(2,1,3,1,3,14,5);
Add_Field(3,2,4,2,4,14,6);
Add_Field(4,3,5,3,5,14,7);
Add_Field(5,4,6,4,6,14,8);
Add_Field(6,5,7,5,7,14,9);
Add_Field(7,6,1,6,1,38,9);
String_field(1,items[1].s,'XXXXXXXXXXXXXXXXXXXX');
Real_field(2,items[2].r,'#####.##',0,0);
Integer_field(3,items[3].i,'9999',0,0);
Byte_field(4,items[4].b,'999',0,0);
Word_field(5,items[5].w,'99999',0,0);
LongInt_field(6,items[6].l,'9999999999',0,0);
String_field(7,items[7].s,'XX');
Display_All_Fields;
End;

Procedure Reset_Fields;

Var a:byte;
Begin
  For a:=1 to 7 do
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
