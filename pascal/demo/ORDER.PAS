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
FastWrite(1,1,attr(White,Blue),'                                                                                ');
FastWrite(1,2,attr(White,Blue),'  ษออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออป  ');
FastWrite(1,3,attr(White,Blue),'  บ                                                                          บ  ');
FastWrite(1,4,attr(White,Blue),'  ฬออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออน  ');
FastWrite(1,5,attr(White,Blue),'  บ  Customer:                                                               บ  ');
FastWrite(1,6,attr(White,Blue),'  บ  Account:                            Branch:                             บ  ');
FastWrite(1,7,attr(White,Blue),'  บ  Quantity:                           Stock:                              บ  ');
FastWrite(1,8,attr(White,Blue),'  บ  Price:                                                                  บ  ');
FastWrite(1,9,attr(White,Blue),'  บ  Note:                                                                   บ  ');
FastWrite(1,10,attr(White,Blue),'  บ                                                                          บ  ');
FastWrite(1,11,attr(White,Blue),'  บ      Save   Esc Quit   Tab, Enter, Down: next   Shift-Tab, Up: back      บ  ');
FastWrite(1,12,attr(White,Blue),'  ศออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออผ  ');
FastWrite(1,13,attr(White,Blue),'                                                                                ');
FastWrite(1,14,attr(White,Blue),'                                                                                ');
FastWrite(1,15,attr(White,Blue),'                                                                                ');
FastWrite(1,16,attr(White,Blue),'                                                                                ');
FastWrite(1,17,attr(White,Blue),'                                                                                ');
FastWrite(1,18,attr(White,Blue),'                                                                                ');
FastWrite(1,19,attr(White,Blue),'                                                                                ');
FastWrite(1,20,attr(White,Blue),'                                                                                ');
FastWrite(1,21,attr(White,Blue),'                                                                                ');
FastWrite(1,22,attr(White,Blue),'                                                                                ');
FastWrite(1,23,attr(White,Blue),'                                                                                ');
FastWrite(1,24,attr(White,Blue),'                                                                                ');
WriteAT(30,3,Yellow,Blue,'CUSTOMER ORDER');
WriteAT(6,11,LightRed+Blink,Blue,'F10');
Create_Fields(7);
Add_Field(1,7,2,7,2,18,5);
Add_Field(2,1,3,1,3,18,6);
Add_Field(3,2,4,2,4,52,6);
Add_Field(4,3,5,3,5,18,7);
Add_Field(5,4,6,4,6,52,7);
Add_Field(6,5,7,5,7,18,8);
Add_Field(7,6,1,6,1,18,9);
String_field(1,items[1].s,'XXXXXXXXXXXXXXXXXXXXXXXXX');
LongInt_field(2,items[2].l,'99999999',0,0);
Byte_field(3,items[3].b,'999',0,0);
Integer_field(4,items[4].i,'9999',0,0);
Word_field(5,items[5].w,'99999',0,0);
Real_field(6,items[6].r,'99999.99',0,0);
String_field(7,items[7].s,'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX');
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
