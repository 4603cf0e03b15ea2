<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AdifExport</name>
    <message numerus="yes">
        <source>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n value held characters this file cannot carry; it was written with &quot;?&quot; in their place.</numerusform>
            <numerusform>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifImport</name>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n record not stored</numerusform>
            <numerusform>%n records not stored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them could not be written</source>
        <extracomment>%n is how many of the records not stored could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n of them could not be written</numerusform>
            <numerusform>%n of them could not be written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n record refused: a value holds a NUL byte</numerusform>
            <numerusform>%n records refused: a value holds a NUL byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message numerus="yes">
        <source>The statement takes %n parameters, %1 were given</source>
        <translation>
            <numerusform>The statement takes %n parameter, %1 were given</numerusform>
            <numerusform>The statement takes %n parameters, %1 were given</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbaseHeader</name>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>it is only %n byte long</numerusform>
            <numerusform>it is only %n bytes long</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its header claims %n bytes in a file of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>its header claims %n byte in a file of %1</numerusform>
            <numerusform>its header claims %n bytes in a file of %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its fields take %n bytes of records of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>its fields take %n byte of records of %1</numerusform>
            <numerusform>its fields take %n bytes of records of %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExportToWorkbook</name>
    <message numerus="yes">
        <source>A sheet holds at most %n columns.</source>
        <translation>
            <numerusform>A sheet holds at most %n column.</numerusform>
            <numerusform>A sheet holds at most %n columns.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n rows.</source>
        <translation>
            <numerusform>A sheet holds at most %n row.</numerusform>
            <numerusform>A sheet holds at most %n rows.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormConversione</name>
    <message numerus="yes">
        <source>%n QSOs written.</source>
        <translation>
            <numerusform>%n QSO written.</numerusform>
            <numerusform>%n QSOs written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records without a date or a reference were left out.</source>
        <translation>
            <numerusform>%n record without a date or a reference was left out.</numerusform>
            <numerusform>%n records without a date or a reference were left out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormHunter</name>
    <message numerus="yes">
        <source>The log refused the new abbey names of %n QSOs.</source>
        <translation>
            <numerusform>The log refused the new abbey name of %n QSO.</numerusform>
            <numerusform>The log refused the new abbey names of %n QSOs.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManager</name>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n record refused: a value holds a NUL byte</numerusform>
            <numerusform>%n records refused: a value holds a NUL byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormQslBuffer</name>
    <message numerus="yes">
        <source>%1 (and %n more QSOs for the same reason)</source>
        <translation>
            <numerusform>%1 (and %n more QSO for the same reason)</numerusform>
            <numerusform>%1 (and %n more QSOs for the same reason)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs could not be queued and will not be printed:</source>
        <translation>
            <numerusform>%n QSO could not be queued and will not be printed:</numerusform>
            <numerusform>%n QSOs could not be queued and will not be printed:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KTEtichette</name>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>It has room for %n column of labels.</numerusform>
            <numerusform>It has room for %n columns of labels.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>It has room for %n row of labels.</numerusform>
            <numerusform>It has room for %n rows of labels.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCommands</name>
    <message numerus="yes">
        <source>... and %n more such lines.</source>
        <translation>
            <numerusform>... and %n more such line.</numerusform>
            <numerusform>... and %n more such lines.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCore</name>
    <message numerus="yes">
        <source>A QSL manager holds at most %n characters, as the QSL label does.</source>
        <translation>
            <numerusform>A QSL manager holds at most %n character, as the QSL label does.</numerusform>
            <numerusform>A QSL manager holds at most %n characters, as the QSL label does.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainQSL</name>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>It has room for %n column of labels.</numerusform>
            <numerusform>It has room for %n columns of labels.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>It has room for %n row of labels.</numerusform>
            <numerusform>It has room for %n rows of labels.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrinterLabelDevice</name>
    <message numerus="yes">
        <source>the disk took %1 of its %n bytes</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>
            <numerusform>the disk took %1 of its %n byte</numerusform>
            <numerusform>the disk took %1 of its %n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QslQueue</name>
    <message numerus="yes">
        <source>%1 has %n characters, more than the %2 a QSL label holds.</source>
        <translation>
            <numerusform>%1 has %n character, more than the %2 a QSL label holds.</numerusform>
            <numerusform>%1 has %n characters, more than the %2 a QSL label holds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message numerus="yes">
        <source>A record of %n columns needs as many values.</source>
        <translation>
            <numerusform>A record of %n column needs as many values.</numerusform>
            <numerusform>A record of %n columns needs as many values.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n values were given.</source>
        <translation>
            <numerusform>%n value was given.</numerusform>
            <numerusform>%n values were given.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReferenceUpdate</name>
    <message numerus="yes">
        <source>The download is larger than %n bytes.</source>
        <translation>
            <numerusform>The download is larger than %n byte.</numerusform>
            <numerusform>The download is larger than %n bytes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</source>
        <translation>
            <numerusform>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n time its packed size).</numerusform>
            <numerusform>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpotListModel</name>
    <message numerus="yes">
        <source>Spots: %1, the newest; %n older ones were dropped (the list keeps %2)</source>
        <extracomment>%1 is how many spots the list shows, %2 how many it keeps at most.</extracomment>
        <translation>
            <numerusform>Spots: %1, the newest; %n older one was dropped (the list keeps %2)</numerusform>
            <numerusform>Spots: %1, the newest; %n older ones were dropped (the list keeps %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TypedTextRules</name>
    <message numerus="yes">
        <source>A call in this box holds at most %n characters.</source>
        <translation>
            <numerusform>A call in this box holds at most %n character.</numerusform>
            <numerusform>A call in this box holds at most %n characters.</numerusform>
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
<context>
    <name>WorkbookFormulas</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</source>
        <translation>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cell holds a formula whose result the file does not hold, as the program that saved it did not calculate it (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</numerusform>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</source>
        <translation>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cell holds a formula whose stored result is not its value, as the program that saved the file did not calculate it (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</numerusform>
            <numerusform>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSharedStrings</name>
    <message numerus="yes">
        <source>a shared string is longer than %n characters</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>
            <numerusform>a shared string is longer than %n character</numerusform>
            <numerusform>a shared string is longer than %n characters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSheet</name>
    <message numerus="yes">
        <source>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</source>
        <translation>
            <numerusform>The sheet holds a damaged value in row %1, column %2: it is longer than %n character.</numerusform>
            <numerusform>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message numerus="yes">
        <source>The archive %1 holds more than %n entries.</source>
        <translation>
            <numerusform>The archive %1 holds more than %n entry.</numerusform>
            <numerusform>The archive %1 holds more than %n entries.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it would expand more than %n times.</source>
        <translation>
            <numerusform>The entry %1 is larger than the limit: it would expand more than %n time.</numerusform>
            <numerusform>The entry %1 is larger than the limit: it would expand more than %n times.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</source>
        <translation>
            <numerusform>The entry %1 is larger than the limit: it expands past the %n byte that the archive states.</numerusform>
            <numerusform>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</numerusform>
        </translation>
    </message>
</context>
</TS>
