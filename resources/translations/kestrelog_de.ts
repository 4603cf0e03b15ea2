<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ActivationChooser</name>
    <message>
        <source>The database is not open.</source>
        <translation>Die Datenbank ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>ActivationEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Das QSO wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>ActivationPrintedLog</name>
    <message>
        <source>The activation gives no file name.</source>
        <translation>Die Aktivierung ergibt keinen Dateinamen.</translation>
    </message>
</context>
<context>
    <name>AdifExport</name>
    <message>
        <source>No ADIF file was written: the activation has no log name.</source>
        <translation>Es wurde keine ADIF-Datei geschrieben: die Aktivierung hat keinen Log-Namen.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the operator profile has no call sign.</source>
        <translation>Es wurde keine ADIF-Datei geschrieben: das Betreiberprofil hat kein Rufzeichen.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the log is not open.</source>
        <translation>Es wurde keine ADIF-Datei geschrieben: das Log ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The ADIF file was not saved.<byte value="xd"/>%1</source>
        <translation>Die ADIF-Datei wurde nicht gespeichert.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>No ADIF file was written: &quot;%1&quot; is no kind of log.</source>
        <translation>Es wurde keine ADIF-Datei geschrieben: &quot;%1&quot; ist keine Log-Art.</translation>
    </message>
    <message numerus="yes">
        <source>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n Wert enthielt Zeichen, die diese Datei nicht aufnehmen kann; sie wurden durch &quot;?&quot; ersetzt.</numerusform>
            <numerusform>%n Werte enthielten Zeichen, die diese Datei nicht aufnehmen kann; sie wurden durch &quot;?&quot; ersetzt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifImport</name>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Das Log kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.</source>
        <translation>„%1“ ist keine ADIF-Datei: sie enthält weder einen ADIF-Kopf noch ein ADIF-Feld. Es wurde nichts importiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n Datensatz nicht gespeichert</numerusform>
            <numerusform>%n Datensätze nicht gespeichert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them could not be written</source>
        <extracomment>%n is how many of the records not stored could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n davon konnte nicht geschrieben werden</numerusform>
            <numerusform>%n davon konnten nicht geschrieben werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n Datensatz abgewiesen: ein Wert enthält ein NUL-Byte</numerusform>
            <numerusform>%n Datensätze abgewiesen: ein Wert enthält ein NUL-Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifReader</name>
    <message>
        <source>the file is larger than 2 GB</source>
        <translation>die Datei ist größer als 2 GB</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>der Speicher reicht zum Lesen nicht aus</translation>
    </message>
</context>
<context>
    <name>AdifWriter</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>AnteprimaFrm</name>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
</context>
<context>
    <name>Callbook</name>
    <message>
        <source>The callbook &quot;%1&quot; is damaged and was not read.</source>
        <translation>Das Callbook &quot;%1&quot; ist beschädigt und wurde nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The credential store did not answer within %1 s when asked to %2.</source>
        <translation>Der Anmeldedatenspeicher hat nicht binnen %1 s geantwortet, als er %2 sollte.</translation>
    </message>
    <message>
        <source>no credential store is available (%1)</source>
        <translation>kein Anmeldedatenspeicher ist verfügbar (%1)</translation>
    </message>
    <message>
        <source>no details</source>
        <translation>keine Einzelheiten</translation>
    </message>
    <message>
        <source>The credential store could not %1: %2</source>
        <translation>Der Anmeldedatenspeicher konnte nicht %1: %2</translation>
    </message>
    <message>
        <source>read the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>das gespeicherte Geheimnis lesen</translation>
    </message>
    <message>
        <source>store the secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>das Geheimnis speichern</translation>
    </message>
    <message>
        <source>remove the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>das gespeicherte Geheimnis entfernen</translation>
    </message>
</context>
<context>
    <name>CreditFileImport</name>
    <message>
        <source>The file %1 is too large for a credit file.</source>
        <translation>Die Datei %1 ist zu groß für eine Anerkennungsdatei.</translation>
    </message>
    <message>
        <source>The credit file %1 cannot be read: %2</source>
        <translation>Die Anerkennungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The credit file %1 begins as Unicode text but does not read as such.</source>
        <translation>Die Anerkennungsdatei %1 beginnt als Unicode-Text, lässt sich aber nicht so lesen.</translation>
    </message>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Das Log kann nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>CreditFiles</name>
    <message>
        <source>The file %1 was not written:</source>
        <translation>Die Datei %1 wurde nicht geschrieben:</translation>
    </message>
</context>
<context>
    <name>CsvText</name>
    <message>
        <source>Text after a closing quote on line %1</source>
        <translation>Text nach einem schließenden Anführungszeichen in Zeile %1</translation>
    </message>
    <message>
        <source>A quote inside an unquoted field on line %1</source>
        <translation>Ein Anführungszeichen in einem Feld ohne Anführungszeichen in Zeile %1</translation>
    </message>
    <message>
        <source>The quote opened on line %1 is never closed</source>
        <translation>Das in Zeile %1 geöffnete Anführungszeichen wird nie geschlossen</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>No database file was given</source>
        <translation>Es wurde keine Datenbankdatei angegeben</translation>
    </message>
    <message>
        <source>Cannot open the database &quot;%1&quot;.</source>
        <translation>Die Datenbank &quot;%1&quot; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No database has been opened</source>
        <translation>Es wurde keine Datenbank geöffnet</translation>
    </message>
    <message>
        <source>A script failed on the database &quot;%1&quot;.</source>
        <translation>Ein Skript ist in der Datenbank &quot;%1&quot; fehlgeschlagen.</translation>
    </message>
    <message>
        <source>A lookup failed</source>
        <translation>Eine Abfrage ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot read the columns of %1</source>
        <translation>Die Spalten von %1 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot prepare a statement</source>
        <translation>Eine Anweisung kann nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>The statement is empty</source>
        <translation>Die Anweisung ist leer</translation>
    </message>
    <message>
        <source>Only one statement can run per call</source>
        <translation>Pro Aufruf kann nur eine Anweisung laufen</translation>
    </message>
    <message>
        <source>Parameter %1 (%2) cannot be bound</source>
        <translation>Parameter %1 (%2) kann nicht gebunden werden</translation>
    </message>
    <message>
        <source>Parameter %1 cannot be bound</source>
        <translation>Parameter %1 kann nicht gebunden werden</translation>
    </message>
    <message>
        <source>A statement failed</source>
        <translation>Eine Anweisung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is not open</source>
        <translation>Die Datenbank &quot;%1&quot; ist nicht geöffnet</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;.</source>
        <translation>%1 in der Datenbank &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A table has used the last number it can give a new row: the disk is not full, but that table takes no more rows.</source>
        <translation>Eine Tabelle hat die letzte Nummer vergeben, die sie einer neuen Zeile geben kann: Die Festplatte ist nicht voll, aber diese Tabelle nimmt keine Zeilen mehr auf.</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;: another program holds its lock.</source>
        <translation>%1 in der Datenbank &quot;%2&quot;: ein anderes Programm hält ihre Sperre.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is waiting for another program&apos;s lock</source>
        <translation>Die Datenbank &quot;%1&quot; wartet auf die Sperre eines anderen Programms</translation>
    </message>
    <message>
        <source>Cannot check the file</source>
        <translation>Die Datei kann nicht geprüft werden</translation>
    </message>
    <message>
        <source>The count of a query read in stages gave no single row</source>
        <translation>Die Zählung einer stufenweise gelesenen Abfrage ergab nicht genau eine Zeile</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is being checked</source>
        <translation>Die Datenbank &quot;%1&quot; wird gerade geprüft</translation>
    </message>
    <message>
        <source>Its schema holds a statement longer than %1 KB, and the program&apos;s are a kilobyte or two, so it is not opened.</source>
        <translation>Sein Schema enthält eine Anweisung, die länger als %1 KB ist, die des Programms sind ein oder zwei Kilobyte groß; daher wird es nicht geöffnet.</translation>
    </message>
    <message numerus="yes">
        <source>The statement takes %n parameters, %1 were given</source>
        <translation>
            <numerusform>Die Anweisung erwartet %n Parameter, %1 wurden übergeben</numerusform>
            <numerusform>Die Anweisung erwartet %n Parameter, %1 wurden übergeben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseBackup</name>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 cannot be copied.</source>
        <translation>%1 kann nicht kopiert werden.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 konnte nicht vollständig geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not opened as a database.</source>
        <translation>„%1“ ist keine reguläre Datei und wird nicht als Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty (0 bytes): it holds no database.</source>
        <translation>Die Datei &quot;%1&quot; ist leer (0 Byte): sie enthält keine Datenbank.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no tables: it is not this program&apos;s database.</source>
        <translation>Die Datei &quot;%1&quot; enthält keine Tabellen: sie ist keine Datenbank dieses Programms.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Die Datenbankdatei ist beschädigt; stellen Sie sie aus einer Sicherung wieder her.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a reference database can be (%3 MB), so it is not used.</source>
        <translation>%1 ist %2 MB groß, größer als eine Referenzdatenbank sein kann (%3 MB), und wird nicht verwendet.</translation>
    </message>
</context>
<context>
    <name>DatabaseFailureText</name>
    <message>
        <source>The database is read-only.</source>
        <translation>Die Datenbank ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database is locked by another program.</source>
        <translation>Die Datenbank ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The database file could not be read or written.</source>
        <translation>Die Datenbankdatei konnte nicht gelesen oder geschrieben werden.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Die Datenbankdatei ist beschädigt; stellen Sie sie aus einer Sicherung wieder her.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>Die Datenbank ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The import was stopped and nothing of it was stored.</source>
        <translation>Der Import wurde abgebrochen; es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The database engine finds the file damaged, so it is not used.</source>
        <translation>Die Datenbank-Engine findet die Datei beschädigt, daher wird sie nicht verwendet.</translation>
    </message>
</context>
<context>
    <name>DatabaseLayout</name>
    <message>
        <source>The program&apos;s own database layout cannot be read.</source>
        <translation>Der Aufbau der Datenbanken des Programms kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It holds the virtual table &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Sie enthält die virtuelle Tabelle „%1“, und die Datenbanken des Programms haben keine.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is declared in a way the program cannot read.</source>
        <translation>Die Tabelle „%1“ ist auf eine Weise deklariert, die das Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has computed columns, which the program does not make.</source>
        <translation>Die Tabelle „%1“ hat berechnete Spalten, die das Programm nicht anlegt.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has no column &quot;%2&quot;.</source>
        <translation>Die Tabelle „%1“ hat keine Spalte „%2“.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the column &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>Die Tabelle „%1“ hat die Spalte „%2“, die die Tabelle des Programms nicht hat.</translation>
    </message>
    <message>
        <source>The columns of the table &quot;%1&quot; are not in the program&apos;s order: &quot;%2&quot; stands where &quot;%3&quot; should.</source>
        <translation>Die Spalten der Tabelle „%1“ stehen nicht in der Reihenfolge des Programms: „%2“ steht, wo „%3“ stehen sollte.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; has a default or a check that calls a function, which the program never takes.</source>
        <translation>Die Spalte „%2“ der Tabelle „%1“ hat einen Vorgabewert oder eine Prüfung, die eine Funktion aufruft; das nimmt das Programm nie an.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; is declared &quot;%3&quot;, where the program declares it &quot;%4&quot;.</source>
        <translation>Die Spalte „%2“ der Tabelle „%1“ ist als „%3“ deklariert, das Programm deklariert sie als „%4“.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has a check that calls a function, which the program never takes.</source>
        <translation>Die Tabelle „%1“ hat eine Prüfung, die eine Funktion aufruft; das nimmt das Programm nie an.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the constraint &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>Die Tabelle „%1“ hat die Einschränkung „%2“, die die Tabelle des Programms nicht hat.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lacks the constraint &quot;%2&quot; of the program&apos;s table.</source>
        <translation>Der Tabelle „%1“ fehlt die Einschränkung „%2“ der Tabelle des Programms.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is of another kind (%2) than the program&apos;s (%3).</source>
        <translation>Die Tabelle „%1“ ist von anderer Art (%2) als die des Programms (%3).</translation>
    </message>
    <message>
        <source>It holds the index &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Sie enthält den Index „%1“, der nicht zum Programm gehört.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over an expression, and the program&apos;s indexes are over columns.</source>
        <translation>Der Index „%1“ liegt über einem Ausdruck, die Indizes des Programms liegen über Spalten.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over %2 of the table &quot;%3&quot;, where the program&apos;s is over %4 of &quot;%5&quot;.</source>
        <translation>Der Index „%1“ liegt über %2 der Tabelle „%3“, der des Programms über %4 von „%5“.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is unique, and the program&apos;s is not.</source>
        <translation>Der Index „%1“ ist eindeutig, der des Programms nicht.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is not unique, and the program&apos;s is.</source>
        <translation>Der Index „%1“ ist nicht eindeutig, der des Programms schon.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; holds only the rows where %2, and the program&apos;s holds every row.</source>
        <translation>Der Index „%1“ enthält nur die Zeilen, in denen %2, der des Programms enthält jede Zeile.</translation>
    </message>
    <message>
        <source>It was written by a newer build of the program (schema step %1; this build knows the steps up to %2).</source>
        <translation>Sie wurde von einer neueren Version des Programms geschrieben (Schemaschritt %1; diese Version kennt die Schritte bis %2).</translation>
    </message>
    <message>
        <source>It says the schema step %1, which no build of the program writes.</source>
        <translation>Sie nennt den Schemaschritt %1, den keine Version des Programms schreibt.</translation>
    </message>
    <message>
        <source>It holds the view &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Sie enthält die Sicht „%1“, und die Datenbanken des Programms haben keine.</translation>
    </message>
    <message>
        <source>It holds the trigger &quot;%1&quot;, which the program does not make.</source>
        <translation>Sie enthält den Trigger „%1“, den das Programm nicht anlegt.</translation>
    </message>
    <message>
        <source>It holds planner statistics (&quot;%1&quot;), which the program does not make.</source>
        <translation>Sie enthält Planerstatistiken („%1“), die das Programm nicht anlegt.</translation>
    </message>
    <message>
        <source>It holds the table &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Sie enthält die Tabelle „%1“, die nicht zum Programm gehört.</translation>
    </message>
    <message>
        <source>It holds the object &quot;%1&quot;, which the program does not make.</source>
        <translation>Sie enthält das Objekt „%1“, das das Programm nicht anlegt.</translation>
    </message>
    <message>
        <source>It has no table &quot;%1&quot;.</source>
        <translation>Sie hat keine Tabelle „%1“.</translation>
    </message>
    <message>
        <source>%1 is not a database of this program, so it is not used. %2</source>
        <translation>%1 ist keine Datenbank dieses Programms und wird nicht verwendet. %2</translation>
    </message>
    <message>
        <source>Its schema is %1 KB long, and the program&apos;s is a few kilobytes, so it is not read.</source>
        <translation>Sein Schema ist %1 KB lang, das des Programms nur wenige Kilobyte; daher wird es nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>DatabasePageSize</name>
    <message>
        <source>Cannot count the rows of %1</source>
        <translation>Die Zeilen von %1 können nicht gezählt werden</translation>
    </message>
    <message>
        <source>the copy does not have %1-byte pages</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die Kopie hat keine Seiten zu %1 Byte</translation>
    </message>
    <message>
        <source>the copy is damaged: %1</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die Kopie ist beschädigt: %1</translation>
    </message>
    <message>
        <source>the copy does not hold every row</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die Kopie enthält nicht alle Zeilen</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>a transaction is open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>eine Transaktion ist offen</translation>
    </message>
    <message>
        <source>cannot keep the old file aside</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die alte Datei kann nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>the new file did not open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>die neue Datei ließ sich nicht öffnen</translation>
    </message>
</context>
<context>
    <name>DatabaseUpkeep</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 fails its integrity check.</source>
        <translation>%1 besteht die Integritätsprüfung nicht.</translation>
    </message>
    <message>
        <source>%1 holds no table %2.</source>
        <translation>%1 enthält keine Tabelle %2.</translation>
    </message>
    <message>
        <source>%1 could not replace %2.</source>
        <translation>%1 konnte %2 nicht ersetzen.</translation>
    </message>
    <message>
        <source>The old temporary file %1 cannot be removed.</source>
        <translation>Die alte temporäre Datei %1 kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not read.</source>
        <translation>„%1“ ist keine reguläre Datei und wird nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a log database taken from outside may be (%3 MB), so nothing of it was copied.</source>
        <translation>%1 ist %2 MB groß, größer als eine Logdatenbank von außen sein darf (%3 MB); nichts davon wurde kopiert.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 could not be read whole.</source>
        <translation>%1 konnte nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 konnte nicht auf die Platte geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 is shorter than %2.</source>
        <translation>%1 ist kürzer als %2.</translation>
    </message>
    <message>
        <source>%1 does not open: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>The old file %1 cannot be removed.</source>
        <translation>Die alte Datei %1 kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The folder %1 holds no zoldb.mdb.</source>
        <translation>Der Ordner %1 enthält keine zoldb.mdb.</translation>
    </message>
    <message>
        <source>%1 is the log database itself.</source>
        <translation>%1 ist die Log-Datenbank selbst.</translation>
    </message>
    <message>
        <source>%1 could not be brought up to this build&apos;s layout, so it was not restored.</source>
        <translation>%1 konnte nicht auf den Aufbau dieser Version gebracht werden und wurde daher nicht wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>DbaseHeader</name>
    <message>
        <source>The dBASE file &quot;%1&quot; is damaged: %2</source>
        <translation>Die dBASE-Datei &quot;%1&quot; ist beschädigt: %2</translation>
    </message>
    <message>
        <source>its header claims records of no length</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>ihr Kopf gibt Datensätze ohne Länge an</translation>
    </message>
    <message>
        <source>its field descriptors do not end within its header</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>ihre Feldbeschreibungen enden nicht im Kopf</translation>
    </message>
    <message>
        <source>its header claims more records than the file can hold: %1, where there is room for %2</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name. %1 is the records claimed, %2 those the file can hold.</extracomment>
        <translation>ihr Kopf gibt mehr Datensätze an, als die Datei fassen kann: %1, wo Platz für %2 ist</translation>
    </message>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>sie ist nur %n Byte lang</numerusform>
            <numerusform>sie ist nur %n Byte lang</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its header claims %n bytes in a file of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>ihr Kopf gibt %n Byte an, die Datei hat %1</numerusform>
            <numerusform>ihr Kopf gibt %n Byte an, die Datei hat %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its fields take %n bytes of records of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>ihre Felder belegen %n Byte von Datensätzen mit %1</numerusform>
            <numerusform>ihre Felder belegen %n Byte von Datensätzen mit %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbaseTable</name>
    <message>
        <source>The dBASE file &quot;%1&quot; does not exist.</source>
        <translation>Die dBASE-Datei &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a dBASE table.</source>
        <translation>Die Datei &quot;%1&quot; ist keine dBASE-Tabelle.</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
</context>
<context>
    <name>DbfConversion</name>
    <message>
        <source>The ADIF file %1 could not be written: %2</source>
        <translation>Die ADIF-Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ExpeditionerImport</name>
    <message>
        <source>The log database cannot be opened.</source>
        <translation>Die Log-Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The import cannot begin.</source>
        <translation>Der Import kann nicht beginnen.</translation>
    </message>
    <message>
        <source>The activation could not be stored; nothing was imported.</source>
        <translation>Die Aktivierung konnte nicht gespeichert werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>A QSO could not be looked up; nothing was imported.</source>
        <translation>Ein QSO konnte nicht gesucht werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>A QSO could not be stored; nothing was imported.</source>
        <translation>Ein QSO konnte nicht gespeichert werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The import could not be kept; nothing was imported.</source>
        <translation>Der Import konnte nicht übernommen werden; es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>ExportToWorkbook</name>
    <message>
        <source>There are no columns to export.</source>
        <translation>Es gibt keine Spalten zum Exportieren.</translation>
    </message>
    <message>
        <source>The title row %1 lies outside a sheet.</source>
        <translation>Die Titelzeile %1 liegt außerhalb des Tabellenblatts.</translation>
    </message>
    <message>
        <source>There are no records to export.</source>
        <translation>Es gibt keine Datensätze zum Exportieren.</translation>
    </message>
    <message>
        <source>The field %1 is not among the records.</source>
        <translation>Das Feld %1 ist nicht unter den Datensätzen.</translation>
    </message>
    <message>
        <source>There is no temporary folder for the workbook.</source>
        <translation>Es gibt keinen temporären Ordner für die Arbeitsmappe.</translation>
    </message>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Kein temporärer Ordner für die Arbeitsmappe: %1</translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n columns.</source>
        <translation>
            <numerusform>Ein Blatt enthält höchstens %n Spalte.</numerusform>
            <numerusform>Ein Blatt enthält höchstens %n Spalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n rows.</source>
        <translation>
            <numerusform>Ein Blatt enthält höchstens %n Zeile.</numerusform>
            <numerusform>Ein Blatt enthält höchstens %n Zeilen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormAbbazie</name>
    <message>
        <source>The references of the region %1 could not be read from the reference database.</source>
        <translation>Die Referenzen der Region %1 konnten nicht aus der Referenzdatenbank gelesen werden.</translation>
    </message>
    <message>
        <source>The search for &quot;%1&quot; could not be run on the reference database.</source>
        <translation>Die Suche nach „%1“ konnte in der Referenzdatenbank nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>References</source>
        <translation>Referenzen</translation>
    </message>
</context>
<context>
    <name>FormAttivatore</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Das Log konnte nicht gelesen werden:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Das gedruckte Log konnte nicht geschrieben werden:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>QSO-Datum</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>UTC-Zeit</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSOs im Log</translation>
    </message>
</context>
<context>
    <name>FormConversione</name>
    <message>
        <source>The file %1 cannot be read as a dBASE table.</source>
        <translation>Die Datei %1 kann nicht als dBASE-Tabelle gelesen werden.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the call sign is empty.</source>
        <translation>Es wurde keine ADIF-Datei geschrieben: das Rufzeichen ist leer.</translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs written.</source>
        <translation>
            <numerusform>%n QSO geschrieben.</numerusform>
            <numerusform>%n QSOs geschrieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records without a date or a reference were left out.</source>
        <translation>
            <numerusform>%n Datensatz ohne Datum oder Referenz wurde ausgelassen.</numerusform>
            <numerusform>%n Datensätze ohne Datum oder Referenz wurden ausgelassen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDBasa</name>
    <message>
        <source>The log database could not be compacted; it was left as it was.</source>
        <translation>Die Logdatenbank konnte nicht komprimiert werden; sie blieb unverändert.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The download was cancelled; the reference database was left as it is.</source>
        <translation>Der Download wurde abgebrochen; die Referenzdatenbank blieb unverändert.</translation>
    </message>
</context>
<context>
    <name>FormEmail</name>
    <message>
        <source>Connecting to the mail server %1 ...</source>
        <translation>Verbindung zum Mailserver %1 wird aufgebaut ...</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>FormExp</name>
    <message>
        <source>%1 is no longer in the reference list: the log cannot be opened.</source>
        <translation>%1 ist nicht mehr in der Referenzliste: das Log kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The expeditioner&apos;s call may hold only letters, digits and &quot;/&quot;.</source>
        <translation>Das Rufzeichen des Aktivierers darf nur Buchstaben, Ziffern und &quot;/&quot; enthalten.</translation>
    </message>
    <message>
        <source>The activation logs cannot be read:<byte value="xd"/>%1</source>
        <translation>Die Logs der Aktivierungen können nicht gelesen werden:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The log was not deleted:<byte value="xd"/>%1</source>
        <translation>Das Log wurde nicht gelöscht:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The search cannot be run:<byte value="xd"/>%1</source>
        <translation>Die Suche kann nicht ausgeführt werden:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The list of QSOs was not written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Die QSO-Liste wurde nicht geschrieben:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The list of QSOs cannot be opened:<byte value="xd"/>%1</source>
        <translation>Die QSO-Liste kann nicht geöffnet werden:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSOs found</source>
        <translation>Gefundene QSOs</translation>
    </message>
</context>
<context>
    <name>FormHunter</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Das Log konnte nicht gelesen werden:</translation>
    </message>
    <message>
        <source>The call is blank: type the call of the station worked.</source>
        <translation>Das Rufzeichen ist leer: geben Sie das Rufzeichen der gearbeiteten Station ein.</translation>
    </message>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>Das Rufzeichen des Betreibers ergibt keinen Dateinamen.</translation>
    </message>
    <message>
        <source>The abbey names could not be refreshed; the log is as it was.<byte value="xd"/>%1</source>
        <translation>Die Abteinamen wurden nicht aktualisiert; das Log ist unverändert.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Das gedruckte Log konnte nicht geschrieben werden:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The award list could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Die Diplomliste konnte nicht geschrieben werden:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>QSO-Datum</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>UTC-Zeit</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSOs im Log</translation>
    </message>
    <message numerus="yes">
        <source>The log refused the new abbey names of %n QSOs.</source>
        <translation>
            <numerusform>Das Log hat den neuen Abteinamen von %n QSO abgelehnt.</numerusform>
            <numerusform>Das Log hat die neuen Abteinamen von %n QSOs abgelehnt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManager</name>
    <message>
        <source>The award manager is still at work: close it once the command has ended.</source>
        <translation>Der Award Manager arbeitet noch: schließen Sie ihn, wenn der Befehl beendet ist.</translation>
    </message>
    <message>
        <source>The activation list cannot be read:</source>
        <translation>Die Liste der Aktivierungen kann nicht gelesen werden:</translation>
    </message>
    <message>
        <source>The master QSO table cannot be read, so the activations were not checked:</source>
        <translation>Die QSO-Gesamttabelle kann nicht gelesen werden, daher wurden die Aktivierungen nicht geprüft:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Die Arbeitsmappe konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Search by %1</source>
        <translation>Suche nach %1</translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n Datensatz abgewiesen: ein Wert enthält ein NUL-Byte</numerusform>
            <numerusform>%n Datensätze abgewiesen: ein Wert enthält ein NUL-Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManagerActivationImport</name>
    <message>
        <source>The workbook could not be read; nothing was imported.</source>
        <translation>Die Arbeitsmappe konnte nicht gelesen werden; nichts wurde importiert.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was imported.</source>
        <translation>Die ADIF-Datei konnte nicht gelesen werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The reference could not be looked up; nothing was imported.</source>
        <translation>Die Referenz konnte nicht gesucht werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The activation list could not be read; nothing was imported.</source>
        <translation>Die Liste der Aktivierungen konnte nicht gelesen werden; es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>FormManagerLogCheck</name>
    <message>
        <source>The workbook could not be read; nothing was checked.</source>
        <translation>Die Arbeitsmappe konnte nicht gelesen werden; nichts wurde geprüft.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was checked.</source>
        <translation>Die ADIF-Datei konnte nicht gelesen werden; es wurde nichts geprüft.</translation>
    </message>
    <message>
        <source>A lookup could not run, so the log was not checked and no QSO was marked:</source>
        <translation>Eine Abfrage konnte nicht laufen, daher wurde das Log nicht geprüft und kein QSO markiert:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Die Arbeitsmappe konnte nicht geschrieben werden:</translation>
    </message>
</context>
<context>
    <name>FormManagerReferenceUpdate</name>
    <message>
        <source>The workbook could not be read; the references were left as they were.</source>
        <translation>Die Arbeitsmappe konnte nicht gelesen werden; die Referenzen blieben, wie sie waren.</translation>
    </message>
    <message>
        <source>The workbook holds no valid reference in its first column; the references were left as they were.</source>
        <translation>Die Arbeitsmappe enthält in ihrer ersten Spalte keine gültige Referenz; die Referenzen blieben, wie sie waren.</translation>
    </message>
    <message>
        <source>The references could not be replaced; the old ones were kept:</source>
        <translation>Die Referenzen konnten nicht ersetzt werden; die alten wurden behalten:</translation>
    </message>
    <message>
        <source>The reference database could not be compacted; its references are stored:</source>
        <translation>Die Referenzdatenbank konnte nicht komprimiert werden; ihre Referenzen sind gespeichert:</translation>
    </message>
</context>
<context>
    <name>FormModificaqso</name>
    <message>
        <source>The UTC time &quot;%1&quot; is not valid: write the time as hh:mm, from 00:00 to 23:59.</source>
        <translation>Die UTC-Zeit &quot;%1&quot; ist ungültig: schreiben Sie die Zeit als hh:mm, von 00:00 bis 23:59.</translation>
    </message>
    <message>
        <source>The QSO is no longer in the log: nothing was saved.</source>
        <translation>Das QSO ist nicht mehr im Log: nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Das QSO wurde nicht gespeichert:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>QSO-Datum</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>UTC-Zeit</translation>
    </message>
</context>
<context>
    <name>FormPacket</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Der Port muss eine ganze Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The settings could not be stored: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The node did not answer.</source>
        <translation>Der Knoten hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Command to the node</source>
        <translation>Befehl an den Knoten</translation>
    </message>
    <message>
        <source>Lines from the node</source>
        <translation>Zeilen vom Knoten</translation>
    </message>
    <message>
        <source>Spots</source>
        <translation>Spots</translation>
    </message>
</context>
<context>
    <name>FormQslBuffer</name>
    <message>
        <source>The QSL queue cannot be made: %1</source>
        <translation>Die QSL-Warteschlange kann nicht erstellt werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more QSOs for the same reason)</source>
        <translation>
            <numerusform>%1 (und %n weiteres QSO aus demselben Grund)</numerusform>
            <numerusform>%1 (und %n weitere QSOs aus demselben Grund)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs could not be queued and will not be printed:</source>
        <translation>
            <numerusform>%n QSO konnte nicht in die Warteschlange gestellt werden und wird nicht gedruckt:</numerusform>
            <numerusform>%n QSOs konnten nicht in die Warteschlange gestellt werden und werden nicht gedruckt:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormQsoTemp</name>
    <message>
        <source>This QSO is in the master table already; nothing was added.</source>
        <translation>Dieses QSO steht schon in der Gesamttabelle; nichts wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Das QSO wurde nicht gespeichert:<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>FormRules</name>
    <message>
        <source>Text of the rules</source>
        <translation>Text der Regeln</translation>
    </message>
    <message>
        <source>The rules document %1 cannot be read: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Das Regeldokument %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to show it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>der Speicher reicht nicht, um es anzuzeigen</translation>
    </message>
    <message>
        <source>it is not a rich-text document</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>es ist kein RTF-Dokument</translation>
    </message>
</context>
<context>
    <name>FormSwl</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Das Log konnte nicht gelesen werden:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Das gedruckte Log konnte nicht geschrieben werden:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>QSO-Datum</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>UTC-Zeit</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSOs im Log</translation>
    </message>
</context>
<context>
    <name>FormUser</name>
    <message>
        <source>unknown</source>
        <extracomment>The password box&apos;s placeholder when the stored password could not be read.</extracomment>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>The credential store could not be read at start-up. Leave the box empty to keep the stored password, or type it again.</source>
        <translation>Der Anmeldedatenspeicher konnte beim Start nicht gelesen werden. Lassen Sie das Feld leer, um das gespeicherte Passwort zu behalten, oder geben Sie es erneut ein.</translation>
    </message>
    <message>
        <source>The profile was stored, but the language could not be kept for the next start.</source>
        <translation>Das Profil wurde gespeichert, aber die Sprache konnte nicht für den nächsten Start gespeichert werden.</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Callbook file</source>
        <translation>Callbook-Datei</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>The program cannot open its databases in %1:</source>
        <translation>Das Programm kann seine Datenbanken in %1 nicht öffnen:</translation>
    </message>
    <message>
        <source>The program ends.</source>
        <translation>Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>All documents</source>
        <translation>Alle Dokumente</translation>
    </message>
    <message>
        <source>No program opened the file:</source>
        <translation>Kein Programm hat die Datei geöffnet:</translation>
    </message>
</context>
<context>
    <name>HunterEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Das QSO wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>KTEtichette</name>
    <message>
        <source>The label and the sheet must be wider and higher than 0 mm.</source>
        <translation>Etikett und Bogen müssen breiter und höher als 0 mm sein.</translation>
    </message>
    <message>
        <source>There is no printer or preview to print on.</source>
        <translation>Es gibt weder einen Drucker noch eine Vorschau zum Drucken.</translation>
    </message>
    <message>
        <source>The preview cannot add a page.</source>
        <translation>Die Vorschau kann keine Seite hinzufügen.</translation>
    </message>
    <message>
        <source>No label was printed.</source>
        <translation>Es wurde kein Etikett gedruckt.</translation>
    </message>
    <message>
        <source>No label has been begun.</source>
        <translation>Es wurde kein Etikett begonnen.</translation>
    </message>
    <message>
        <source>No label fits the sheet.</source>
        <translation>Kein Etikett passt auf das Blatt.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Es bietet Platz für %n Spalte von Etiketten.</numerusform>
            <numerusform>Es bietet Platz für %n Spalten von Etiketten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Es bietet Platz für %n Reihe von Etiketten.</numerusform>
            <numerusform>Es bietet Platz für %n Reihen von Etiketten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>The template cannot be saved: %1</source>
        <translation>Die Vorlage kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The template cannot be read: %1</source>
        <translation>Die Vorlage kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>This is no label template: it must hold nine lines.</source>
        <translation>Das ist keine Etikettenvorlage: sie muss neun Zeilen enthalten.</translation>
    </message>
    <message>
        <source>Line %1 of the template holds no number: %2</source>
        <translation>Zeile %1 der Vorlage enthält keine Zahl: %2</translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>The QSO was not saved: the date or the UTC time is not a valid time.</source>
        <translation>Das QSO wurde nicht gespeichert: Datum oder UTC-Zeit ist ungültig.</translation>
    </message>
    <message>
        <source>The QSO being edited is no longer in the log: nothing was saved.</source>
        <translation>Das bearbeitete QSO ist nicht mehr im Log: nichts wurde gespeichert.</translation>
    </message>
</context>
<context>
    <name>LogFileNames</name>
    <message>
        <source>The file name %1 gives no reference: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Der Dateiname %1 ergibt keine Referenz: ein Aktivierungslog heißt &lt;Call&gt;_&lt;Referenz&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Der Dateiname %1 ergibt kein Rufzeichen: ein Aktivierungslog heißt &lt;Call&gt;_&lt;Referenz&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: a station&apos;s log is named &lt;call&gt;_ZOLH.ADI or &lt;call&gt;_ZOLSWL.ADI.</source>
        <translation>Der Dateiname %1 ergibt kein Rufzeichen: das Log einer Station heißt &lt;Call&gt;_ZOLH.ADI oder &lt;Call&gt;_ZOLSWL.ADI.</translation>
    </message>
</context>
<context>
    <name>LogWindowCommands</name>
    <message>
        <source>Lines already credited: %1</source>
        <translation>Bereits anerkannte Zeilen: %1</translation>
    </message>
    <message>
        <source>Credits the log refused: %1</source>
        <translation>Vom Log abgelehnte Gutschriften: %1</translation>
    </message>
    <message>
        <source>These lines credited nothing: their dates read both day first and month first, nothing in the file tells which, and the two readings would credit different QSOs.</source>
        <translation>Diese Zeilen haben nichts anerkannt: ihre Daten lassen sich mit dem Tag zuerst wie mit dem Monat zuerst lesen, nichts in der Datei sagt, welches gilt, und die beiden Lesarten würden verschiedene QSOs anerkennen.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The credits could not be cleared:<byte value="xd"/>%1</source>
        <translation>Die Anerkennungen konnten nicht zurückgesetzt werden:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The ADIF file could not be imported.<byte value="xd"/>%1</source>
        <translation>Die ADIF-Datei konnte nicht importiert werden.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The credit file could not be imported completely:<byte value="xd"/>%1<byte value="xd"/>New credits: %2</source>
        <extracomment>%1 is why the import stopped, %2 the number of credits stored before it did.</extracomment>
        <translation>Die Anerkennungsdatei konnte nicht vollständig importiert werden:<byte value="xd"/>%1<byte value="xd"/>Neue Anerkennungen: %2</translation>
    </message>
    <message>
        <source>The log could not be exported to a workbook:<byte value="xd"/>%1</source>
        <translation>Das Log konnte nicht in eine Arbeitsmappe exportiert werden:<byte value="xd"/>%1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more such lines.</source>
        <translation>
            <numerusform>... und %n weitere solche Zeile.</numerusform>
            <numerusform>... und %n weitere solche Zeilen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCore</name>
    <message>
        <source>The QSO was not saved: the call box is empty.</source>
        <translation>Das QSO wurde nicht gespeichert: das Rufzeichenfeld ist leer.</translation>
    </message>
    <message>
        <source>The QSO was not saved: the ZOL reference box is empty.</source>
        <translation>Das QSO wurde nicht gespeichert: das Feld der ZOL-Referenz ist leer.</translation>
    </message>
    <message>
        <source>The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO fields are unlocked.</source>
        <translation>Das QSO wurde nicht gespeichert: zuerst die ZOL-Referenz prüfen (Eingabe in ihrem Feld), damit die QSO-Felder freigegeben werden.</translation>
    </message>
    <message numerus="yes">
        <source>A QSL manager holds at most %n characters, as the QSL label does.</source>
        <translation>
            <numerusform>Ein QSL-Manager hat höchstens %n Zeichen, wie das QSL-Etikett.</numerusform>
            <numerusform>Ein QSL-Manager hat höchstens %n Zeichen, wie das QSL-Etikett.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainQSL</name>
    <message>
        <source>The print service does not answer.</source>
        <translation>Der Druckdienst antwortet nicht.</translation>
    </message>
    <message>
        <source>The print service does not answer: save the labels as a PDF file</source>
        <translation>Der Druckdienst antwortet nicht: die Etiketten als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>No printer is set up: save the labels as a PDF file</source>
        <translation>Kein Drucker eingerichtet: Etiketten als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>The labels were not printed: %1</source>
        <translation>Die Etiketten wurden nicht gedruckt: %1</translation>
    </message>
    <message>
        <source>The printer cannot print to the edge of the paper: it leaves %1 mm on the left, %2 mm at the top, %3 mm on the right and %4 mm at the bottom, and the labels reach into that. Those parts will be missing.<byte value="xd"/>Print all the same?</source>
        <translation>Der Drucker kann nicht bis an den Papierrand drucken: er lässt links %1 mm, oben %2 mm, rechts %3 mm und unten %4 mm frei, und die Etiketten reichen dort hinein. Diese Teile werden fehlen.<byte value="xd"/>Trotzdem drucken?</translation>
    </message>
    <message>
        <source>This box takes a number of millimetres, written with digits and &quot;.&quot; or &quot;,&quot;: the pasted text was not put in.</source>
        <translation>Dieses Feld nimmt eine Zahl in Millimetern, geschrieben mit Ziffern und &quot;.&quot; oder &quot;,&quot;: der eingefügte Text wurde nicht übernommen.</translation>
    </message>
    <message>
        <source>The log was not updated: %1</source>
        <translation>Das Log wurde nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>Nothing can be printed: no label fits the sheet.</source>
        <translation>Es kann nichts gedruckt werden: Kein Etikett passt auf das Blatt.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Es bietet Platz für %n Spalte von Etiketten.</numerusform>
            <numerusform>Es bietet Platz für %n Spalten von Etiketten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Es bietet Platz für %n Reihe von Etiketten.</numerusform>
            <numerusform>Es bietet Platz für %n Reihen von Etiketten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManagerWorkbook</name>
    <message>
        <source>The file name %1 gives no reference: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx, the reference being the six characters before the extension.</source>
        <translation>Der Dateiname %1 ergibt keine Referenz: eine Aktivierungsarbeitsmappe heißt &lt;Call&gt;_&lt;Referenz&gt;.xls oder &lt;Call&gt;_&lt;Referenz&gt;.xlsx, wobei die Referenz die sechs Zeichen vor der Erweiterung sind.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx.</source>
        <translation>Der Dateiname %1 ergibt kein Rufzeichen: eine Aktivierungsarbeitsmappe heißt &lt;Call&gt;_&lt;Referenz&gt;.xls oder &lt;Call&gt;_&lt;Referenz&gt;.xlsx.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be taken in: the cells %2 hold values longer than the fields that keep them, and no value is stored cut or empty in their place. Shorten them (a band such as 20M, not a frequency) and choose the file again.</source>
        <translation>Die Arbeitsmappe %1 kann nicht übernommen werden: Die Zellen %2 enthalten Werte, die länger sind als die Felder, die sie aufnehmen, und kein Wert wird gekürzt oder leer an ihrer Stelle gespeichert. Kürzen Sie sie (ein Band wie 20M, keine Frequenz) und wählen Sie die Datei erneut.</translation>
    </message>
</context>
<context>
    <name>NumberedTexts</name>
    <message>
        <source>Database Zoldb.mdb not available in directory DataFiles!</source>
        <comment>0</comment>
        <translation>Datenbank Zoldb.mdb nicht vorhanden in DataFiles</translation>
    </message>
    <message>
        <source>Please, write your OM data before</source>
        <comment>1</comment>
        <translation>Bitte erst die persönlichen Daten eingeben</translation>
    </message>
    <message>
        <source>Update your Log for labels printed ?</source>
        <comment>3</comment>
        <translation>Log für die Labels aktualisieren?</translation>
    </message>
    <message>
        <source>The CALLSIGN is Empty</source>
        <comment>4</comment>
        <translation>Das RUFZEICHEN-Feld ist leer</translation>
    </message>
    <message>
        <source>Save this User Profile?</source>
        <comment>5</comment>
        <translation>Benutzerprofil speichern?</translation>
    </message>
    <message>
        <source>Reference not Found</source>
        <comment>6</comment>
        <translation>Abtei nicht gefunden</translation>
    </message>
    <message>
        <source>Do you want delete this QSO of</source>
        <comment>7</comment>
        <translation>QSO von ... löschen?</translation>
    </message>
    <message>
        <source>Do you want continue Anyway?</source>
        <comment>8</comment>
        <translation>Trotzdem weitermachen?</translation>
    </message>
    <message>
        <source>Invalid ZOL Reference Name!</source>
        <comment>9</comment>
        <translation>Unzulässiger ZOL Name!</translation>
    </message>
    <message>
        <source>Example : LB0001</source>
        <comment>10</comment>
        <translation>Beispiel: LB0001</translation>
    </message>
    <message>
        <source>Save this QSO into your LOG?</source>
        <comment>11</comment>
        <translation>Dieses QSO in dein LOGBUCH speichern?</translation>
    </message>
    <message>
        <source>Database Not available!</source>
        <comment>12</comment>
        <translation>Datenbank nicht vorhanden!</translation>
    </message>
    <message>
        <source>Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request</source>
        <comment>13</comment>
        <translation>Y = Qsl abgeschickt ** N = Qsl nicht abgeschicht an  ** X = Keine QSL erbeten</translation>
    </message>
    <message>
        <source>ZOL Reference already in Log in date</source>
        <comment>14</comment>
        <translation>ZOL-Ref. bereits im LOGBUCH am:</translation>
    </message>
    <message>
        <source>File Adif imported successfully with</source>
        <comment>15</comment>
        <translation>Adif Datei erfolgreich importiert mit</translation>
    </message>
    <message>
        <source>Credit File imported successfully with</source>
        <comment>16</comment>
        <translation>Datei anerkannter Ref. erfolgreich importiert mit:</translation>
    </message>
    <message>
        <source>Send Email to Award Manager with</source>
        <comment>18</comment>
        <translation>EMail an den Diplom-Manager schicken mit:</translation>
    </message>
    <message>
        <source>in Attachment?</source>
        <comment>19</comment>
        <translation>Als Anhang?</translation>
    </message>
    <message>
        <source>Invalid Email address or SMTP</source>
        <comment>20</comment>
        <translation>Unzulässiges email address oder smtp</translation>
    </message>
    <message>
        <source>Sending Email in process .... </source>
        <comment>21</comment>
        <translation>Die Email wird gerade gesendet....</translation>
    </message>
    <message>
        <source>Email sent successfully</source>
        <comment>22</comment>
        <translation>EMail erfolgreich gesendet</translation>
    </message>
    <message>
        <source>Abbeys.mdb update successfully</source>
        <comment>23</comment>
        <translation>Abbeys.mdb erfolgreich aktualisiert</translation>
    </message>
    <message>
        <source>Number of ZOL References in the DataBase :</source>
        <comment>24</comment>
        <translation>Anzahl der ZOL Ref. in der DB:</translation>
    </message>
    <message>
        <source>References Added :</source>
        <comment>25</comment>
        <translation>Neue Ref.:</translation>
    </message>
    <message>
        <source>Error to Unzip Abbeys.zip</source>
        <comment>26</comment>
        <translation>FEHLER, Abbeys.zip lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Internet is not available!</source>
        <comment>27</comment>
        <translation>Keine Verbindung zum Internet</translation>
    </message>
    <message>
        <source>Error to download the file!</source>
        <comment>28</comment>
        <translation>Datei kann nicht geladen werden</translation>
    </message>
    <message>
        <source>File Abbeys.zip downloaded successfully. Wait a moment please ....</source>
        <comment>29</comment>
        <translation>Datei Abbeys.zip erfolgreich geladen. Bitte warten.</translation>
    </message>
    <message>
        <source>Wait .. download in progress</source>
        <comment>30</comment>
        <translation>Bitte warten. Datei wird geladen.</translation>
    </message>
    <message>
        <source>File Optimized successfully</source>
        <comment>31</comment>
        <translation>File erfolgreich optimiert.</translation>
    </message>
    <message>
        <source>BackUp Database done successfully</source>
        <comment>32</comment>
        <translation>Datenbank erfolgreich kopiert.</translation>
    </message>
    <message>
        <source>Attention : error during BackUp Database!</source>
        <comment>33</comment>
        <translation>FEHLER beim Kopieren der Datenbank.</translation>
    </message>
    <message>
        <source>Restore Database done successfully</source>
        <comment>34</comment>
        <translation>Datenbank erfolgreich wiederhergestellt</translation>
    </message>
    <message>
        <source>Attention : error during Restore Database!</source>
        <comment>35</comment>
        <translation>FEHLER bei der Wiederherstellung der Datenbank.</translation>
    </message>
    <message>
        <source>Database Abbey.mdb not available in directory DataFiles!</source>
        <comment>36</comment>
        <translation>Datenbank Abbey.mdb ist nicht im Verzeichnis DataFiles!</translation>
    </message>
    <message>
        <source>Match Not Found</source>
        <comment>37</comment>
        <translation>Daten nicht gefunden</translation>
    </message>
    <message>
        <source>ZOL Search for Reference</source>
        <comment>38</comment>
        <translation>ZOL Ref.-Suche</translation>
    </message>
    <message>
        <source>ZOL Search for Name of Abbey</source>
        <comment>39</comment>
        <translation>ZOL Suche nach  Abteinamen</translation>
    </message>
    <message>
        <source>ZOL Search for Location of Abbey</source>
        <comment>40</comment>
        <translation>ZOL Suche nach QTH</translation>
    </message>
    <message>
        <source>&lt;&lt; FIND</source>
        <comment>41</comment>
        <translation>&lt;&lt; SUCHVORGANG</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <comment>42</comment>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Compact Database ZOLDB.MDB</source>
        <comment>43</comment>
        <translation>Komprimierte Datenbank ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Make a Copy of BackUP Database</source>
        <comment>44</comment>
        <translation>Erstelle eine Sicherungskopie der Datenbank</translation>
    </message>
    <message>
        <source>Restore Database ZOLDB.MDB</source>
        <comment>45</comment>
        <translation>Wiederherstellung der Datenbank ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Update Abbeys DataBase</source>
        <comment>46</comment>
        <translation>Aktualisierunh der Datenbank der Abteien</translation>
    </message>
    <message>
        <source>Order QSO &gt; </source>
        <comment>47</comment>
        <translation>QSO ordnen nach &gt;</translation>
    </message>
    <message>
        <source>ZOL Reference</source>
        <comment>48</comment>
        <translation>ZOL Ref.</translation>
    </message>
    <message>
        <source>Save (Ctrl+s)</source>
        <comment>49</comment>
        <translation>Speichern (Ctrl+s)</translation>
    </message>
    <message>
        <source>Abbey Location</source>
        <comment>50</comment>
        <translation>Ort der Datei</translation>
    </message>
    <message>
        <source>Abbey Name</source>
        <comment>51</comment>
        <translation>Abteiname</translation>
    </message>
    <message>
        <source>Mode</source>
        <comment>52</comment>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>Band</source>
        <comment>53</comment>
        <translation>Band</translation>
    </message>
    <message>
        <source>Save Adif</source>
        <comment>56</comment>
        <translation>Adif speichern</translation>
    </message>
    <message>
        <source>Search QSO</source>
        <comment>57</comment>
        <translation>QSO suchen</translation>
    </message>
    <message>
        <source>Import Adif</source>
        <comment>58</comment>
        <translation>ADIF Datei importieren</translation>
    </message>
    <message>
        <source>Auto Date</source>
        <comment>59</comment>
        <translation>Automatisches Datum</translation>
    </message>
    <message>
        <source>Manual Date</source>
        <comment>60</comment>
        <translation>Manuelles Datum</translation>
    </message>
    <message>
        <source>Create QSL Buffer</source>
        <comment>61</comment>
        <translation>QSL Buffer erstellen</translation>
    </message>
    <message>
        <source>Open Label Wizard</source>
        <comment>62</comment>
        <translation>Labelassistent öffnen</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>63</comment>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>SurName</source>
        <comment>64</comment>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>City</source>
        <comment>65</comment>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Address</source>
        <comment>66</comment>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Country</source>
        <comment>67</comment>
        <translation>Land</translation>
    </message>
    <message>
        <source>Email Section</source>
        <comment>68</comment>
        <translation>EMail</translation>
    </message>
    <message>
        <source>Click on image for more informations &gt;</source>
        <comment>69</comment>
        <translation>für mehr Informationen &gt; Bild anklicken</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>70</comment>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>71</comment>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>Forms</source>
        <comment>72</comment>
        <translation>Formulare</translation>
    </message>
    <message>
        <source>Size of Page</source>
        <comment>73</comment>
        <translation>Größe der Seite</translation>
    </message>
    <message>
        <source>Size of Label</source>
        <comment>74</comment>
        <translation>Größe des Aufklebers</translation>
    </message>
    <message>
        <source>Page Edge</source>
        <comment>75</comment>
        <translation>Seitenränder</translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>76</comment>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Label Edge</source>
        <comment>77</comment>
        <translation>Labelränder</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>78</comment>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>79</comment>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Top</source>
        <comment>80</comment>
        <translation>oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <comment>81</comment>
        <translation>unten</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>82</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>83</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>84</comment>
        <translation>Vorbetrachtung</translation>
    </message>
    <message>
        <source>Open Template</source>
        <comment>85</comment>
        <translation>Formular öffnen</translation>
    </message>
    <message>
        <source>Save Template</source>
        <comment>86</comment>
        <translation>Formular speichern</translation>
    </message>
    <message>
        <source>Height</source>
        <comment>87</comment>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width</source>
        <comment>88</comment>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Columns</source>
        <comment>89</comment>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>90</comment>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Application already open!</source>
        <comment>91</comment>
        <translation>Anwendung bereits geöffnet!</translation>
    </message>
    <message>
        <source>File saved successfully</source>
        <comment>92</comment>
        <translation>Datei erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>93</comment>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Import Credit file</source>
        <comment>94</comment>
        <translation>Datei der anerkannten Ref. importieren</translation>
    </message>
    <message>
        <source>Send adif file to Manager</source>
        <comment>95</comment>
        <translation>Adif Datei an Mgr. schicken</translation>
    </message>
    <message>
        <source>References Worked</source>
        <comment>96</comment>
        <translation>Gearbeitete Ref.</translation>
    </message>
    <message>
        <source>References Confirmed</source>
        <comment>97</comment>
        <translation>Bestätigte Ref.</translation>
    </message>
    <message>
        <source>References Not Confirmed</source>
        <comment>98</comment>
        <translation>Nicht bestätigte Ref.</translation>
    </message>
    <message>
        <source>References Accredited</source>
        <comment>99</comment>
        <translation>Anerkannte Ref.</translation>
    </message>
    <message>
        <source>References Not Accredited</source>
        <comment>100</comment>
        <translation>Nicht anerkannte Ref.</translation>
    </message>
    <message>
        <source>Edit QSO</source>
        <comment>101</comment>
        <translation>Bearbeiten Qso</translation>
    </message>
    <message>
        <source>Delete QSO</source>
        <comment>102</comment>
        <translation>Löschen Qso</translation>
    </message>
    <message>
        <source>Cancel all Credits</source>
        <comment>103</comment>
        <translation>Alle Kredite streichen</translation>
    </message>
    <message>
        <source>Confirm the selected fields of the file ?</source>
        <comment>104</comment>
        <translation>Ausgewählte Felder bestätigen?</translation>
    </message>
    <message>
        <source>Selected fields are not complete</source>
        <comment>105</comment>
        <translation>Die ausgewählten Felder sind unvollständig</translation>
    </message>
    <message>
        <source>Please select the fields to assign in the column File DBF</source>
        <comment>106</comment>
        <translation>Auswahl der Felder für die Zuweisung in der Spalte DBF Datei</translation>
    </message>
    <message>
        <source>Disconnected from remote host</source>
        <comment>107</comment>
        <translation>Keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>Connected to remote host</source>
        <comment>108</comment>
        <translation>Verbindung zum Server aufgebaut</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>109</comment>
        <translation>Verbindung aufbauen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>110</comment>
        <translation>Verbindung trennen</translation>
    </message>
    <message>
        <source>Attention!! Delete all Qsos in the Log?</source>
        <comment>111</comment>
        <translation>Achtung!! alle Qso im Streichen Log?</translation>
    </message>
</context>
<context>
    <name>PainterLabelDevice</name>
    <message>
        <source>The output device cannot be drawn on.</source>
        <translation>Auf das Ausgabegerät kann nicht gezeichnet werden.</translation>
    </message>
</context>
<context>
    <name>PrintedLog</name>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>Das Rufzeichen des Betreibers ergibt keinen Dateinamen.</translation>
    </message>
</context>
<context>
    <name>PrinterLabelDevice</name>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>Der Drucker kann keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: %2</source>
        <translation>Die PDF-Datei %1 konnte nicht vollständig geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the file ends before its trailer</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>die Datei endet vor ihrem Abschluss</translation>
    </message>
    <message>
        <source>The print job failed.</source>
        <translation>Der Druckauftrag ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The print service did not accept the job for %1.</source>
        <translation>Der Druckdienst hat den Auftrag für %1 nicht angenommen.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the temporary file %1 cannot be written.</source>
        <translation>Der Druckauftrag kann nicht gestartet werden: die temporäre Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>Die PDF-Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the output device cannot be drawn on.</source>
        <translation>Der Druckauftrag kann nicht gestartet werden: auf das Ausgabegerät kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole.</source>
        <translation>Die PDF-Datei %1 konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>The print job has already ended.</source>
        <translation>Der Druckauftrag ist bereits beendet.</translation>
    </message>
    <message>
        <source>The print job could not be written whole: the disk of the temporary file %1 is full.</source>
        <translation>Der Druckauftrag konnte nicht vollständig geschrieben werden: der Datenträger der temporären Datei %1 ist voll.</translation>
    </message>
    <message>
        <source>The print job could not be written whole into the temporary file %1.</source>
        <translation>Der Druckauftrag konnte nicht vollständig in die temporäre Datei %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: the disk is full.</source>
        <translation>Die PDF-Datei %1 konnte nicht vollständig geschrieben werden: der Datenträger ist voll.</translation>
    </message>
    <message numerus="yes">
        <source>the disk took %1 of its %n bytes</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>
            <numerusform>die Platte nahm %1 ihrer %n Byte auf</numerusform>
            <numerusform>die Platte nahm %1 ihrer %n Bytes auf</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>No credential store (Secret Service) is available on this machine.</source>
        <translation>Auf diesem Rechner ist kein Anmeldedatenspeicher (Secret Service) verfügbar.</translation>
    </message>
    <message>
        <source>The credential store did not answer in time.</source>
        <translation>Der Anmeldedatenspeicher hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The credential store answered:</source>
        <translation>Der Anmeldedatenspeicher antwortete:</translation>
    </message>
    <message>
        <source>The mail password could not be read from the credential store, so it is unknown for this run: the profile editor shows it as unknown, and storing the profile with an empty password box keeps it as it is.</source>
        <translation>Das Mail-Passwort konnte nicht aus dem Anmeldedatenspeicher gelesen werden und ist daher in dieser Sitzung unbekannt: die Benutzerdaten zeigen es als unbekannt, und wer das Profil mit leerem Passwortfeld speichert, lässt es unverändert.</translation>
    </message>
    <message>
        <source>The mail password that an earlier copy kept in the profile could not be moved into the credential store; it stays where it was and is used for this run.</source>
        <translation>Das Mail-Passwort, das eine frühere Version im Profil hielt, konnte nicht in den Anmeldedatenspeicher verschoben werden; es bleibt, wo es war, und gilt für diese Sitzung.</translation>
    </message>
    <message>
        <source>The mail address and the mail server cannot contain &quot;|&quot;. Please remove it and store the profile again.</source>
        <translation>Mail-Adresse und Mail-Server dürfen kein &quot;|&quot; enthalten. Bitte entfernen Sie es und speichern Sie das Profil erneut.</translation>
    </message>
    <message>
        <source>The profile was stored, but the earlier mail password could not be removed from the credential store.</source>
        <translation>Das Profil wurde gespeichert, aber das frühere Mail-Passwort konnte nicht aus dem Anmeldedatenspeicher entfernt werden.</translation>
    </message>
    <message>
        <source>The profile was stored, but the mail password could not be kept in the credential store; it holds for this run only.</source>
        <translation>Das Profil wurde gespeichert, aber das Mail-Passwort konnte nicht im Anmeldedatenspeicher abgelegt werden; es gilt nur für diese Sitzung.</translation>
    </message>
</context>
<context>
    <name>QslQueue</name>
    <message>
        <source>The call</source>
        <translation>Das Rufzeichen</translation>
    </message>
    <message>
        <source>The band</source>
        <translation>Das Band</translation>
    </message>
    <message>
        <source>The report</source>
        <translation>Der Rapport</translation>
    </message>
    <message>
        <source>The mode</source>
        <translation>Die Betriebsart</translation>
    </message>
    <message>
        <source>The ZOL reference</source>
        <translation>Die ZOL-Referenz</translation>
    </message>
    <message>
        <source>The QSL manager</source>
        <translation>Der QSL-Manager</translation>
    </message>
    <message>
        <source>The own call</source>
        <translation>Das eigene Rufzeichen</translation>
    </message>
    <message>
        <source>The QSL queue table cannot be made: %1</source>
        <translation>Die Tabelle der QSL-Warteschlange kann nicht angelegt werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters, more than the %2 a QSL label holds.</source>
        <translation>
            <numerusform>%1 hat %n Zeichen, mehr als die %2, die ein QSL-Etikett fasst.</numerusform>
            <numerusform>%1 hat %n Zeichen, mehr als die %2, die ein QSL-Etikett fasst.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>The record set is closed</source>
        <translation>Die Datensatzgruppe ist geschlossen</translation>
    </message>
    <message>
        <source>There is no column %1 to sort by</source>
        <translation>Es gibt keine Spalte %1 zum Sortieren</translation>
    </message>
    <message>
        <source>An in-memory record set has no statement to run again</source>
        <translation>Eine Datensatzgruppe im Speicher hat keine Anweisung zum erneuten Ausführen</translation>
    </message>
    <message>
        <source>Only a windowed record set takes a condition</source>
        <translation>Nur eine gefensterte Datensatzgruppe nimmt eine Bedingung an</translation>
    </message>
    <message numerus="yes">
        <source>A record of %n columns needs as many values.</source>
        <translation>
            <numerusform>Ein Datensatz mit %n Spalte braucht ebenso viele Werte.</numerusform>
            <numerusform>Ein Datensatz mit %n Spalten braucht ebenso viele Werte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n values were given.</source>
        <translation>
            <numerusform>%n Wert wurde angegeben.</numerusform>
            <numerusform>%n Werte wurden angegeben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSetSnapshot</name>
    <message>
        <source>A value of type %1 cannot be stored</source>
        <translation>Ein Wert vom Typ %1 kann nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>RecordSetWindow</name>
    <message>
        <source>A windowed query needs an order that ends in a unique column</source>
        <translation>Eine gefensterte Abfrage braucht eine Sortierung, die mit einer eindeutigen Spalte endet</translation>
    </message>
    <message>
        <source>The record set is closed</source>
        <translation>Die Datensatzgruppe ist geschlossen</translation>
    </message>
</context>
<context>
    <name>ReferenceCheck</name>
    <message>
        <source>The reference %1 could not be looked up in the reference database.</source>
        <translation>Die Referenz %1 konnte in der Referenzdatenbank nicht nachgeschlagen werden.</translation>
    </message>
    <message>
        <source>The log could not be searched for the reference %1.</source>
        <translation>Das Log konnte nicht nach der Referenz %1 durchsucht werden.</translation>
    </message>
</context>
<context>
    <name>ReferenceUpdate</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 KB of %2 KB</source>
        <translation>%1 KB von %2 KB</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Es ist kein Aktualisierungsserver eingestellt.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The download took too long.</source>
        <translation>Der Download hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>The server&apos;s reply was too long or too slow.</source>
        <translation>Die Antwort des Servers war zu lang oder zu langsam.</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The download could not be kept whole.</source>
        <translation>Der Download konnte nicht vollständig behalten werden.</translation>
    </message>
    <message>
        <source>The update server answered with the status code %1.</source>
        <translation>Der Update-Server hat mit dem Statuscode %1 geantwortet.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 konnte nicht auf die Platte geschrieben werden.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The archive cannot be unpacked.</source>
        <translation>Das Archiv kann nicht entpackt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 kann nicht geschrieben werden: der Datenträger ist voll.</translation>
    </message>
    <message numerus="yes">
        <source>The download is larger than %n bytes.</source>
        <translation>
            <numerusform>Der Download ist größer als %n Byte.</numerusform>
            <numerusform>Der Download ist größer als %n Byte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</source>
        <translation>
            <numerusform>Die Datei abbeys.mdb im Archiv ist größer als für eine Aktualisierung erlaubt (%1 MB und höchstens das %n-Fache ihrer gepackten Größe).</numerusform>
            <numerusform>Die Datei abbeys.mdb im Archiv ist größer als für eine Aktualisierung erlaubt (%1 MB und höchstens das %n-Fache ihrer gepackten Größe).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it gives nothing to read without waiting</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>es gibt nichts zu lesen, ohne zu warten</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>sie ist größer als %1 MB</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>der Speicher reicht zum Lesen nicht aus</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
</context>
<context>
    <name>SendMailCompose</name>
    <message>
        <source>The mail was not sent: the session ended without an answer.</source>
        <translation>Die E-Mail wurde nicht gesendet: Die Sitzung endete ohne Antwort.</translation>
    </message>
    <message>
        <source>Overflow: the attachments are too large for one mail.</source>
        <translation>Überlauf: Die Anhänge sind für eine einzige E-Mail zu groß.</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Absender-E-Mail-Adresse fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>Sending HTML requires MIME encoding</source>
        <translation>Das Senden von HTML erfordert die MIME-Kodierung</translation>
    </message>
    <message>
        <source>No Recipient E-mail Address Specified</source>
        <translation>Keine Empfänger-E-Mail-Adresse angegeben</translation>
    </message>
    <message>
        <source>Too many recipients</source>
        <translation>Zu viele Empfänger</translation>
    </message>
    <message>
        <source>The name of the attachment %1 holds characters that a uuencoded mail cannot carry; send it with MIME encoding or rename the file.</source>
        <translation>Der Name des Anhangs %1 enthält Zeichen, die eine uuencodierte Mail nicht übertragen kann; senden Sie sie mit MIME-Kodierung oder benennen Sie die Datei um.</translation>
    </message>
    <message>
        <source>Socket not Open</source>
        <translation>Verbindung nicht offen</translation>
    </message>
    <message>
        <source>The file %1 cannot be attached: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Die Datei %1 kann nicht angehängt werden: %2</translation>
    </message>
    <message>
        <source>its size says it is empty, yet it gives bytes when read, as a file that the system makes while it is read does</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>ihre Größe sagt, sie sei leer, doch beim Lesen gibt sie Bytes, wie eine Datei, die das System beim Lesen erzeugt</translation>
    </message>
    <message>
        <source>the file changed while it was sent</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>die Datei hat sich beim Senden geändert</translation>
    </message>
</context>
<context>
    <name>SendMailSession</name>
    <message>
        <source>Timeout occurred: The SMTP Host did not respond to the request</source>
        <translation>Zeitüberschreitung: der SMTP-Server hat auf die Anfrage nicht geantwortet</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>POP3-Servername ungültig oder fehlend</translation>
    </message>
    <message>
        <source>The POP3 server did not accept the login (no &quot;+OK&quot; to the password), so the mail was not sent.</source>
        <translation>Der POP3-Server hat die Anmeldung nicht angenommen (kein &quot;+OK&quot; auf das Passwort), daher wurde die Mail nicht gesendet.</translation>
    </message>
    <message>
        <source>The mail server closed the connection.</source>
        <translation>Der Mailserver hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The connection to the mail server could not be opened.</source>
        <translation>Die Verbindung zum Mailserver konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The mail server did not accept the connection.</source>
        <translation>Der Mailserver hat die Verbindung nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server did not accept this program&apos;s greeting (HELO or EHLO).</source>
        <translation>Der Mailserver hat die Begrüßung dieses Programms (HELO oder EHLO) nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server did not start the encryption (STARTTLS).</source>
        <translation>Der Mailserver hat die Verschlüsselung (STARTTLS) nicht begonnen.</translation>
    </message>
    <message>
        <source>The mail server did not accept the login.</source>
        <translation>Der Mailserver hat die Anmeldung nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server did not accept the sender address %1.</source>
        <translation>Der Mailserver hat die Absenderadresse %1 nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server did not accept the recipient %1.</source>
        <translation>Der Mailserver hat den Empfänger %1 nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server did not take the message (DATA).</source>
        <translation>Der Mailserver hat die Nachricht nicht übernommen (DATA).</translation>
    </message>
    <message>
        <source>The mail server did not accept the message.</source>
        <translation>Der Mailserver hat die Nachricht nicht angenommen.</translation>
    </message>
    <message>
        <source>The mail server sent a reply to no command of this program, so the mail was stopped.</source>
        <translation>Der Mailserver hat eine Antwort gesendet, die zu keinem Befehl dieses Programms gehört, daher wurde die Mail angehalten.</translation>
    </message>
    <message>
        <source>The mail sender has no connection to send through.</source>
        <translation>Der Mailversand hat keine Verbindung, über die er senden kann.</translation>
    </message>
    <message>
        <source>The user name or the password holds a line break or a NUL character.</source>
        <translation>Der Benutzername oder das Passwort enthält einen Zeilenumbruch oder ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The mail server offers no encryption (STARTTLS), so the login was not sent.</source>
        <translation>Der Mailserver bietet keine Verschlüsselung (STARTTLS) an, daher wurde die Anmeldung nicht gesendet.</translation>
    </message>
    <message>
        <source>Host Login Failed!</source>
        <translation>Anmeldung am Server fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The mail server answered with a POP3 reply, so the mail was stopped.</source>
        <translation>Der Mailserver hat mit einer POP3-Antwort geantwortet, daher wurde die Mail angehalten.</translation>
    </message>
    <message>
        <source>The mail server asked for a login where this program had not offered one, so the mail was stopped and no user name or password was sent.</source>
        <translation>Der Mailserver hat eine Anmeldung verlangt, die dieses Programm nicht angeboten hatte; der Versand wurde gestoppt und weder Benutzername noch Passwort wurden gesendet.</translation>
    </message>
    <message>
        <source>The POP3 server offers no encryption (STLS), so the login was not sent.</source>
        <translation>Der POP3-Server bietet keine Verschlüsselung (STLS) an, daher wurde die Anmeldung nicht gesendet.</translation>
    </message>
    <message>
        <source>The rest of the server&apos;s answer is not shown, since it answers the user name or the password.</source>
        <translation>Der Rest der Antwort des Servers wird nicht gezeigt, da sie auf den Benutzernamen oder das Passwort antwortet.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written.</source>
        <translation>Die Einstellungsdatei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The settings of &quot;%1&quot; in &quot;%2&quot; are damaged.</source>
        <translation>Die Einstellungen von &quot;%1&quot; in &quot;%2&quot; sind beschädigt.</translation>
    </message>
    <message>
        <source>A setting needs a name.</source>
        <translation>Eine Einstellung braucht einen Namen.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop&apos;s opener %2 is not installed.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: der Öffner des Desktops %2 ist nicht installiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2 did not start.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: %2 ist nicht gestartet.</translation>
    </message>
    <message>
        <source>%1 found no program that opens &quot;%2&quot; (exit code %3).</source>
        <translation>%1 hat kein Programm gefunden, das &quot;%2&quot; öffnet (Exit-Code %3).</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>Das Dokument &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web link (http or https).</source>
        <translation>&quot;%1&quot; ist kein Weblink (http oder https).</translation>
    </message>
    <message>
        <source>The text file &quot;%1&quot; does not exist.</source>
        <translation>Die Textdatei &quot;%1&quot; existiert nicht.</translation>
    </message>
</context>
<context>
    <name>ShowWrittenFile</name>
    <message>
        <source>No program opened the file. It has been saved as:</source>
        <translation>Kein Programm hat die Datei geöffnet. Sie wurde gespeichert als:</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The user&apos;s runtime folder could not be found.</source>
        <translation>Der Laufzeitordner des Benutzers wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created: permission denied.</source>
        <translation>Die Sperrdatei %1 kann nicht angelegt werden: Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created.</source>
        <translation>Die Sperrdatei %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>The sound %1 was not played: there is no sound output.</source>
        <translation>Der Ton %1 wurde nicht abgespielt: es gibt keine Tonausgabe.</translation>
    </message>
    <message>
        <source>The sound %1 did not finish within %2 ms.</source>
        <translation>Der Ton %1 war nicht binnen %2 ms zu Ende.</translation>
    </message>
    <message>
        <source>The sound %1 could not be played.</source>
        <translation>Der Ton %1 konnte nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>SpotListModel</name>
    <message>
        <source>Spots: %1</source>
        <translation>Spots: %1</translation>
    </message>
    <message numerus="yes">
        <source>Spots: %1, the newest; %n older ones were dropped (the list keeps %2)</source>
        <extracomment>%1 is how many spots the list shows, %2 how many it keeps at most.</extracomment>
        <translation>
            <numerusform>Spots: %1, die neuesten; %n älterer wurde verworfen (die Liste behält %2)</numerusform>
            <numerusform>Spots: %1, die neuesten; %n ältere wurden verworfen (die Liste behält %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Checking %1 in full before it is used: the file is not as this program left it at its last close (restored, put there by hand, written by another program, or the program did not end normally). A large log takes some minutes.</source>
        <translation>%1 wird vor der Verwendung vollständig geprüft: Die Datei ist nicht so, wie dieses Programm sie beim letzten Schließen hinterlassen hat (wiederhergestellt, von Hand abgelegt, von einem anderen Programm geschrieben, oder das Programm wurde nicht normal beendet). Ein großes Log braucht einige Minuten.</translation>
    </message>
</context>
<context>
    <name>SwlEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <translation>Das QSO wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TheirWords</name>
    <message>
        <source>%1 reports: %2</source>
        <extracomment>%1 is the engine (the database engine, the print service), %2 its own English words.</extracomment>
        <translation>%1 meldet: %2</translation>
    </message>
    <message>
        <source>The operating system reports: %1</source>
        <extracomment>%1 is the operating system&apos;s own words, in the system&apos;s language.</extracomment>
        <translation>Das Betriebssystem meldet: %1</translation>
    </message>
</context>
<context>
    <name>Transaction</name>
    <message>
        <source>The transaction is not active</source>
        <translation>Die Transaktion ist nicht aktiv</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; was closed during the transaction; its work was rolled back</source>
        <translation>Die Datenbank &quot;%1&quot; wurde während der Transaktion geschlossen; ihre Arbeit wurde zurückgenommen</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; rolled the transaction back</source>
        <translation>Die Datenbank &quot;%1&quot; hat die Transaktion zurückgenommen</translation>
    </message>
</context>
<context>
    <name>TypedTextRules</name>
    <message numerus="yes">
        <source>A call in this box holds at most %n characters.</source>
        <translation>
            <numerusform>Ein Rufzeichen in diesem Feld hat höchstens %n Zeichen.</numerusform>
            <numerusform>Ein Rufzeichen in diesem Feld hat höchstens %n Zeichen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpgradeDatabaseSchema</name>
    <message>
        <source>The log database has no table %1</source>
        <translation>Die Log-Datenbank hat keine Tabelle %1</translation>
    </message>
</context>
<context>
    <name>WavInfo</name>
    <message>
        <source>The sound file %1 does not exist.</source>
        <translation>Die Tondatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The sound file %1 cannot be opened: %2</source>
        <translation>Die Tondatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The sound file %1 is not a usable WAV file: %2</source>
        <translation>Die Tondatei %1 ist keine brauchbare WAV-Datei: %2</translation>
    </message>
    <message>
        <source>the file is shorter than a RIFF header</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>die Datei ist kürzer als ein RIFF-Kopf</translation>
    </message>
    <message>
        <source>it is not a RIFF WAVE file</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>sie ist keine RIFF-WAVE-Datei</translation>
    </message>
    <message>
        <source>cannot seek to offset %1</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>Position %1 kann nicht angesteuert werden</translation>
    </message>
    <message>
        <source>the format chunk is too short</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>der Formatblock ist zu kurz</translation>
    </message>
    <message>
        <source>the format chunk is cut off</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>der Formatblock ist abgeschnitten</translation>
    </message>
    <message>
        <source>the format chunk gives no playing rate</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>der Formatblock nennt keine Abspielrate</translation>
    </message>
    <message>
        <source>it has no format chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>sie hat keinen Formatblock</translation>
    </message>
    <message>
        <source>it has no data chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>sie hat keinen Datenblock</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>The workbook %1 could not be started.</source>
        <translation>Die Arbeitsmappe %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The workbook %1 is already written.</source>
        <translation>Die Arbeitsmappe %1 ist bereits geschrieben.</translation>
    </message>
    <message>
        <source>The workbook has no sheet to write into.</source>
        <translation>Die Arbeitsmappe hat kein Blatt zum Hineinschreiben.</translation>
    </message>
    <message>
        <source>Row %1, column %2 lies outside a sheet.</source>
        <translation>Zeile %1, Spalte %2 liegt außerhalb eines Blatts.</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; could not be added.</source>
        <translation>Das Blatt &quot;%1&quot; konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Row %1, column %2: not a valid date.</source>
        <translation>Zeile %1, Spalte %2: kein gültiges Datum.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be written: %2</source>
        <translation>Die Arbeitsmappe %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>WorkbookCells</name>
    <message>
        <source>The sheet holds more text than can be read.</source>
        <translation>Das Blatt enthält mehr Text, als gelesen werden kann.</translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</source>
        <translation>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthalten die Zellen %3 Texte, die länger als %n Zeichen sind, mehr als eine Zelle einer Tabellenkalkulation fasst. Kürzen Sie sie in einer Tabellenkalkulation, speichern Sie die Datei erneut und wählen Sie diese Datei.</numerusform>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthalten die Zellen %3 Texte, die länger als %n Zeichen sind, mehr als eine Zelle einer Tabellenkalkulation fasst. Kürzen Sie sie in einer Tabellenkalkulation, speichern Sie die Datei erneut und wählen Sie diese Datei.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookFormulas</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</source>
        <translation>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthält %n Zelle eine Formel, deren Ergebnis die Datei nicht enthält, da das Programm, das sie gespeichert hat, es nicht berechnet hat (%3). Öffnen Sie die Datei in einer Tabellenkalkulation, lassen Sie die Formeln berechnen, speichern Sie sie erneut und wählen Sie diese Datei.</numerusform>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthalten %n Zellen Formeln, deren Ergebnisse die Datei nicht enthält, da das Programm, das sie gespeichert hat, sie nicht berechnet hat (%3). Öffnen Sie die Datei in einer Tabellenkalkulation, lassen Sie die Formeln berechnen, speichern Sie sie erneut und wählen Sie diese Datei.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</source>
        <translation>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthält %n Zelle eine Formel, deren gespeichertes Ergebnis nicht ihr Wert ist, da das Programm, das die Datei gespeichert hat, es nicht berechnet hat (%3). Öffnen Sie die Datei in einer Tabellenkalkulation, speichern Sie sie als .xlsx-Arbeitsmappe und wählen Sie diese Datei.</numerusform>
            <numerusform>Die Arbeitsmappe %1 kann so nicht gelesen werden: Im Blatt „%2“ enthalten %n Zellen Formeln, deren gespeicherte Ergebnisse nicht ihre Werte sind, da das Programm, das die Datei gespeichert hat, sie nicht berechnet hat (%3). Öffnen Sie die Datei in einer Tabellenkalkulation, speichern Sie sie als .xlsx-Arbeitsmappe und wählen Sie diese Datei.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookPackage</name>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>Die Arbeitsmappe enthält kein Blatt.</translation>
    </message>
    <message>
        <source>The first sheet of the workbook cannot be found.</source>
        <translation>Das erste Blatt der Arbeitsmappe ist nicht zu finden.</translation>
    </message>
    <message>
        <source>The workbook lacks its part %1.</source>
        <translation>Der Arbeitsmappe fehlt ihr Teil %1.</translation>
    </message>
    <message>
        <source>The part %1 of the workbook is damaged (%2).</source>
        <translation>Der Teil %1 der Arbeitsmappe ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>a relationship holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>eine Beziehung enthält ein beschädigtes Attribut</translation>
    </message>
    <message>
        <source>a tag of the workbook holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>ein Tag der Arbeitsmappe enthält ein beschädigtes Attribut</translation>
    </message>
</context>
<context>
    <name>WorkbookParts</name>
    <message>
        <source>a document type declaration is not allowed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>eine Dokumenttyp-Deklaration ist nicht erlaubt</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be opened: %2</source>
        <translation>Die Arbeitsmappe %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a workbook.</source>
        <translation>Die Datei %1 ist keine Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be read: there is not enough memory for it.</source>
        <translation>Die Arbeitsmappe %1 kann nicht gelesen werden: der Speicher reicht nicht.</translation>
    </message>
</context>
<context>
    <name>WorkbookSharedStrings</name>
    <message>
        <source>a shared string holds an unknown entity</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>eine gemeinsame Zeichenkette enthält eine unbekannte Entität</translation>
    </message>
    <message>
        <source>a style holds a damaged attribute</source>
        <extracomment>Why a workbook&apos;s styles cannot be read.</extracomment>
        <translation>ein Stil enthält ein beschädigtes Attribut</translation>
    </message>
    <message numerus="yes">
        <source>a shared string is longer than %n characters</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>
            <numerusform>eine gemeinsame Zeichenkette ist länger als %n Zeichen</numerusform>
            <numerusform>eine gemeinsame Zeichenkette ist länger als %n Zeichen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSheet</name>
    <message>
        <source>The sheet names a row outside a sheet.</source>
        <translation>Das Blatt nennt eine Zeile außerhalb eines Blatts.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged row tag after row %1.</source>
        <translation>Das Blatt enthält nach Zeile %1 ein beschädigtes Zeilen-Tag.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged value in row %1, column %2.</source>
        <translation>Das Blatt enthält in Zeile %1, Spalte %2 einen beschädigten Wert.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged column tag.</source>
        <translation>Das Blatt enthält ein beschädigtes Spalten-Tag.</translation>
    </message>
    <message>
        <source>The sheet holds the bad cell reference %1.</source>
        <translation>Das Blatt enthält den falschen Zellbezug %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged cell tag after row %1.</source>
        <translation>Das Blatt enthält nach Zeile %1 ein beschädigtes Zellen-Tag.</translation>
    </message>
    <message>
        <source>The sheet names a cell outside a sheet.</source>
        <translation>Das Blatt nennt eine Zelle außerhalb eines Blatts.</translation>
    </message>
    <message numerus="yes">
        <source>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</source>
        <translation>
            <numerusform>Das Blatt enthält in Zeile %1, Spalte %2 einen beschädigten Wert: er ist länger als %n Zeichen.</numerusform>
            <numerusform>Das Blatt enthält in Zeile %1, Spalte %2 einen beschädigten Wert: er ist länger als %n Zeichen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookXmlScanner</name>
    <message>
        <source>it ends inside a tag</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>er endet innerhalb eines Tags</translation>
    </message>
    <message>
        <source>it ends before its elements are closed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>er endet, bevor seine Elemente geschlossen sind</translation>
    </message>
    <message>
        <source>a tag runs on for more than %1 MB without an end</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>ein Tag läuft über mehr als %1 MB ohne Ende</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>ein Tag hat keinen Namen</translation>
    </message>
</context>
<context>
    <name>WorkedCallFinder</name>
    <message>
        <source>The log database is not open.</source>
        <translation>Die Log-Datenbank ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>XlsReaderClient</name>
    <message>
        <source>The program&apos;s reader of .xls workbooks could not be started: %1</source>
        <translation>Das Leseprogramm für .xls-Arbeitsmappen konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.</source>
        <translation>Die Arbeitsmappe %1 konnte nicht gelesen werden: Die Datei ist beschädigt oder keine echte .xls-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The file %1 is not an .xls workbook.</source>
        <translation>Die Datei %1 ist keine .xls-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>The workbook %1 is protected by a password.</source>
        <translation>Die Arbeitsmappe %1 ist durch ein Kennwort geschützt.</translation>
    </message>
    <message>
        <source>The workbook %1 holds no sheet.</source>
        <translation>Die Arbeitsmappe %1 enthält kein Blatt.</translation>
    </message>
    <message>
        <source>The workbook %1 is damaged: it cannot be read as an .xls workbook.</source>
        <translation>Die Arbeitsmappe %1 ist beschädigt: Sie kann nicht als .xls-Arbeitsmappe gelesen werden.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reading took more processor time than a file of its size may take.</source>
        <translation>Die Arbeitsmappe %1 konnte nicht gelesen werden: Das Lesen brauchte mehr Prozessorzeit, als einer Datei dieser Größe zusteht.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>The program&apos;s reader of .xls workbooks (kestrelog-xlsreader) is missing from its folder.</source>
        <translation>Das Leseprogramm für .xls-Arbeitsmappen (kestrelog-xlsreader) fehlt im Programmordner.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reader stopped responding.</source>
        <translation>Die Arbeitsmappe %1 konnte nicht gelesen werden: Ihr Leseprogramm reagiert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a zip archive.</source>
        <translation>Die Datei %1 ist kein Zip-Archiv.</translation>
    </message>
    <message>
        <source>The archive %1 is split over several disks.</source>
        <translation>Das Archiv %1 ist auf mehrere Datenträger verteilt.</translation>
    </message>
    <message>
        <source>The archive %1 is truncated or damaged.</source>
        <translation>Das Archiv %1 ist abgeschnitten oder beschädigt.</translation>
    </message>
    <message>
        <source>The archive %1 cannot be read.</source>
        <translation>Das Archiv %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The central directory of %1 is damaged.</source>
        <translation>Das zentrale Verzeichnis von %1 ist beschädigt.</translation>
    </message>
    <message>
        <source>The entry %1 has no valid local header.</source>
        <translation>Der Eintrag %1 hat keinen gültigen lokalen Kopf.</translation>
    </message>
    <message>
        <source>The entry %1 is truncated.</source>
        <translation>Der Eintrag %1 ist abgeschnitten.</translation>
    </message>
    <message>
        <source>No archive is open.</source>
        <translation>Kein Archiv ist geöffnet.</translation>
    </message>
    <message>
        <source>The entry %1 is encrypted.</source>
        <translation>Der Eintrag %1 ist verschlüsselt.</translation>
    </message>
    <message>
        <source>The compression method of %1 is not supported.</source>
        <translation>Die Kompressionsmethode von %1 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>Der Eintrag %1 ist größer als die Grenze von %2 MB.</translation>
    </message>
    <message>
        <source>The entry %1 is damaged.</source>
        <translation>Der Eintrag %1 ist beschädigt.</translation>
    </message>
    <message>
        <source>The entry %1 could not be written.</source>
        <translation>Der Eintrag %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The archive holds no such entry.</source>
        <translation>Das Archiv enthält keinen solchen Eintrag.</translation>
    </message>
    <message numerus="yes">
        <source>The archive %1 holds more than %n entries.</source>
        <translation>
            <numerusform>Das Archiv %1 enthält mehr als %n Eintrag.</numerusform>
            <numerusform>Das Archiv %1 enthält mehr als %n Einträge.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it would expand more than %n times.</source>
        <translation>
            <numerusform>Der Eintrag %1 ist größer als die Grenze: er würde sich um mehr als das %n-Fache ausdehnen.</numerusform>
            <numerusform>Der Eintrag %1 ist größer als die Grenze: er würde sich um mehr als das %n-Fache ausdehnen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</source>
        <translation>
            <numerusform>Der Eintrag %1 ist größer als die Grenze: er wächst über die %n Byte hinaus, die das Archiv angibt.</numerusform>
            <numerusform>Der Eintrag %1 ist größer als die Grenze: er wächst über die %n Byte hinaus, die das Archiv angibt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit: it expands past the %2 MB that the archive states.</source>
        <translation>Der Eintrag %1 ist größer als die Grenze: er wächst über die %2 MB hinaus, die das Archiv angibt.</translation>
    </message>
</context>
<context>
    <name>ZipExtractionClass</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Zlib is not installed</source>
        <translation>Zlib ist nicht installiert</translation>
    </message>
    <message>
        <source>The file %1 doesn&apos;t exist</source>
        <translation>Die Datei %1 existiert nicht</translation>
    </message>
    <message>
        <source>The file %1 is not a Zip file</source>
        <translation>Die Datei %1 ist keine Zip-Datei</translation>
    </message>
    <message>
        <source>The compression Method for %1 is unsupported</source>
        <translation>Die Kompressionsmethode für %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Data checksum error in %1</source>
        <translation>Prüfsummenfehler der Daten in %1</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole.</source>
        <translation>Die Datei %1 konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the file %1</source>
        <translation>Die Datei %1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>There is no Zip File Open</source>
        <translation>Es ist keine Zip-Datei geöffnet</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The name %1 leaves the folder %2</source>
        <translation>Der Name %1 verlässt den Ordner %2</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1 for the entry %2</source>
        <translation>Der Ordner %1 für den Eintrag %2 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The file %1 already exists</source>
        <translation>Die Datei %1 existiert bereits</translation>
    </message>
    <message>
        <source>The archive holds no %1</source>
        <translation>Das Archiv enthält kein %1</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>Der Eintrag %1 ist größer als die Grenze von %2 MB.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole: the disk is full.</source>
        <translation>Die Datei %1 konnte nicht vollständig geschrieben werden: der Datenträger ist voll.</translation>
    </message>
</context>
<context>
    <name>clsSendMail</name>
    <message>
        <source>Invalid Bcc: Recipient E-mail Address</source>
        <translation>Ungültige Empfänger-E-Mail-Adresse in Bcc:</translation>
    </message>
    <message>
        <source>Invalid Cc: Recipient E-mail Address</source>
        <translation>Ungültige Empfänger-E-Mail-Adresse in Cc:</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Absender-E-Mail-Adresse fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>Missing or Invalid Recipient E-mail Address</source>
        <translation>Empfänger-E-Mail-Adresse fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>POP3-Servername ungültig oder fehlend</translation>
    </message>
    <message>
        <source>Invalid or Missing SMTP Host Name</source>
        <translation>SMTP-Servername ungültig oder fehlend</translation>
    </message>
    <message>
        <source>Invalid Remote Port</source>
        <translation>Ungültiger entfernter Port</translation>
    </message>
    <message>
        <source>The file you tried to attach does not exist</source>
        <translation>Die Datei, die angehängt werden sollte, existiert nicht</translation>
    </message>
    <message>
        <source>A Cc: display name must not hold a line break or a NUL character.</source>
        <translation>Ein Anzeigename in Cc: darf keinen Zeilenumbruch und kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>The sender&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Der Anzeigename des Absenders darf keinen Zeilenumbruch und kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>A recipient&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Der Anzeigename eines Empfängers darf keinen Zeilenumbruch und kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>The reply-to address must not hold a line break or a NUL character.</source>
        <translation>Die Antwortadresse darf keinen Zeilenumbruch und kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>The subject must not hold a line break or a NUL character.</source>
        <translation>Der Betreff darf keinen Zeilenumbruch und kein NUL-Zeichen enthalten.</translation>
    </message>
</context>
</TS>
