<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AdifImport</name>
    <message numerus="yes">
        <source>%n records not stored (%1 could not be written)</source>
        <extracomment>%1 is how many of those records could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n record not stored (%1 could not be written)</numerusform>
            <numerusform>%n records not stored (%1 could not be written)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n record not stored</numerusform>
            <numerusform>%n records not stored</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookCells</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</source>
        <translation>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n character, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</numerusform>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</numerusform>
        </translation>
    </message>
</context>
</TS>
