{ Free Pascal's own component-stream converter, used by the tests as an independent check:
    streamconv --to-text BINARY TEXT
    streamconv --to-binary TEXT BINARY }
program streamconv;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

var
  Source, Target: TFileStream;
begin
  if (ParamCount <> 3) or ((ParamStr(1) <> '--to-text') and (ParamStr(1) <> '--to-binary')) then
  begin
    WriteLn(StdErr, 'usage: streamconv --to-text|--to-binary IN OUT');
    Halt(2);
  end;
  Source := TFileStream.Create(ParamStr(2), fmOpenRead);
  try
    Target := TFileStream.Create(ParamStr(3), fmCreate);
    try
      if ParamStr(1) = '--to-text' then
        ObjectBinaryToText(Source, Target)
      else
        ObjectTextToBinary(Source, Target);
    finally
      Target.Free;
    end;
  finally
    Source.Free;
  end;
end.
