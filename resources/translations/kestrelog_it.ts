<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>ActivationChooser</name>
    <message>
        <source>The database is not open.</source>
        <translation>Il database non è aperto.</translation>
    </message>
</context>
<context>
    <name>ActivationEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Il QSO non è stato salvato: %1</translation>
    </message>
</context>
<context>
    <name>ActivationPrintedLog</name>
    <message>
        <source>The activation gives no file name.</source>
        <translation>L&apos;attivazione non dà un nome di file.</translation>
    </message>
</context>
<context>
    <name>AdifExport</name>
    <message>
        <source>No ADIF file was written: the activation has no log name.</source>
        <translation>Nessun file ADIF è stato scritto: l&apos;attivazione non ha un nome di log.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the operator profile has no call sign.</source>
        <translation>Nessun file ADIF è stato scritto: il profilo dell&apos;operatore non ha un nominativo.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the log is not open.</source>
        <translation>Nessun file ADIF è stato scritto: il log non è aperto.</translation>
    </message>
    <message>
        <source>The ADIF file was not saved.<byte value="xd"/>%1</source>
        <translation>Il file ADIF non è stato salvato.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>No ADIF file was written: &quot;%1&quot; is no kind of log.</source>
        <translation>Nessun file ADIF è stato scritto: &quot;%1&quot; non è un tipo di log.</translation>
    </message>
    <message numerus="yes">
        <source>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n valore conteneva caratteri che questo file non può contenere; è stato scritto con &quot;?&quot; al loro posto.</numerusform>
            <numerusform>%n valori contenevano caratteri che questo file non può contenere; sono stati scritti con &quot;?&quot; al loro posto.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifImport</name>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Il log non può essere aperto: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.</source>
        <translation>&quot;%1&quot; non è un file ADIF: non contiene né un&apos;intestazione né un campo ADIF. Non è stato importato nulla.</translation>
    </message>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n record non salvato</numerusform>
            <numerusform>%n record non salvati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them could not be written</source>
        <extracomment>%n is how many of the records not stored could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n di essi non è stato scritto</numerusform>
            <numerusform>%n di essi non sono stati scritti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n record rifiutato: un valore contiene un byte NUL</numerusform>
            <numerusform>%n record rifiutati: un valore contiene un byte NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifReader</name>
    <message>
        <source>the file is larger than 2 GB</source>
        <translation>il file supera i 2 GB</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>non c&apos;è memoria sufficiente per leggerlo</translation>
    </message>
</context>
<context>
    <name>AdifWriter</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossibile scrivere &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>AnteprimaFrm</name>
    <message>
        <source>Previous page</source>
        <translation>Pagina precedente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Pagina successiva</translation>
    </message>
</context>
<context>
    <name>Callbook</name>
    <message>
        <source>The callbook &quot;%1&quot; is damaged and was not read.</source>
        <translation>Il callbook &quot;%1&quot; è danneggiato e non è stato letto.</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The credential store did not answer within %1 s when asked to %2.</source>
        <translation>L&apos;archivio delle credenziali non ha risposto entro %1 s alla richiesta di %2.</translation>
    </message>
    <message>
        <source>no credential store is available (%1)</source>
        <translation>nessun archivio delle credenziali è disponibile (%1)</translation>
    </message>
    <message>
        <source>no details</source>
        <translation>nessun dettaglio</translation>
    </message>
    <message>
        <source>The credential store could not %1: %2</source>
        <translation>L&apos;archivio delle credenziali non ha potuto %1: %2</translation>
    </message>
    <message>
        <source>read the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>leggere il segreto salvato</translation>
    </message>
    <message>
        <source>store the secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>salvare il segreto</translation>
    </message>
    <message>
        <source>remove the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>rimuovere il segreto salvato</translation>
    </message>
</context>
<context>
    <name>CreditFileImport</name>
    <message>
        <source>The file %1 is too large for a credit file.</source>
        <translation>Il file %1 è troppo grande per un file degli accrediti.</translation>
    </message>
    <message>
        <source>The credit file %1 cannot be read: %2</source>
        <translation>Il file degli accrediti %1 non si può leggere: %2</translation>
    </message>
    <message>
        <source>The credit file %1 begins as Unicode text but does not read as such.</source>
        <translation>Il file degli accrediti %1 inizia come testo Unicode ma non si legge come tale.</translation>
    </message>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Il log non può essere aperto: %1</translation>
    </message>
</context>
<context>
    <name>CreditFiles</name>
    <message>
        <source>The file %1 was not written:</source>
        <translation>Il file %1 non è stato scritto:</translation>
    </message>
</context>
<context>
    <name>CsvText</name>
    <message>
        <source>Text after a closing quote on line %1</source>
        <translation>Testo dopo una virgoletta di chiusura alla riga %1</translation>
    </message>
    <message>
        <source>A quote inside an unquoted field on line %1</source>
        <translation>Una virgoletta in un campo senza virgolette alla riga %1</translation>
    </message>
    <message>
        <source>The quote opened on line %1 is never closed</source>
        <translation>La virgoletta aperta alla riga %1 non viene mai chiusa</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>No database file was given</source>
        <translation>Non è stato indicato alcun file di database</translation>
    </message>
    <message>
        <source>Cannot open the database &quot;%1&quot;.</source>
        <translation>Impossibile aprire il database &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No database has been opened</source>
        <translation>Nessun database è stato aperto</translation>
    </message>
    <message>
        <source>A script failed on the database &quot;%1&quot;.</source>
        <translation>Uno script non è riuscito sul database &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A lookup failed</source>
        <translation>Una ricerca non è riuscita</translation>
    </message>
    <message>
        <source>Cannot read the columns of %1</source>
        <translation>Impossibile leggere le colonne di %1</translation>
    </message>
    <message>
        <source>Cannot prepare a statement</source>
        <translation>Impossibile preparare un&apos;istruzione</translation>
    </message>
    <message>
        <source>The statement is empty</source>
        <translation>L&apos;istruzione è vuota</translation>
    </message>
    <message>
        <source>Only one statement can run per call</source>
        <translation>Si può eseguire una sola istruzione per chiamata</translation>
    </message>
    <message>
        <source>Parameter %1 (%2) cannot be bound</source>
        <translation>Il parametro %1 (%2) non può essere associato</translation>
    </message>
    <message>
        <source>Parameter %1 cannot be bound</source>
        <translation>Il parametro %1 non può essere associato</translation>
    </message>
    <message>
        <source>A statement failed</source>
        <translation>Un&apos;istruzione non è riuscita</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is not open</source>
        <translation>Il database &quot;%1&quot; non è aperto</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;.</source>
        <translation>%1 sul database &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A table has used the last number it can give a new row: the disk is not full, but that table takes no more rows.</source>
        <translation>Una tabella ha usato l&apos;ultimo numero che può dare a una nuova riga: il disco non è pieno, ma quella tabella non accetta altre righe.</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;: another program holds its lock.</source>
        <translation>%1 sul database &quot;%2&quot;: un altro programma ne tiene il blocco.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is waiting for another program&apos;s lock</source>
        <translation>Il database &quot;%1&quot; attende il blocco di un altro programma</translation>
    </message>
    <message>
        <source>Cannot check the file</source>
        <translation>Impossibile verificare il file</translation>
    </message>
    <message>
        <source>The count of a query read in stages gave no single row</source>
        <translation>Il conteggio di una query letta a blocchi non ha dato una sola riga</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is being checked</source>
        <translation>Il database &quot;%1&quot; è in fase di controllo</translation>
    </message>
    <message>
        <source>Its schema holds a statement longer than %1 KB, and the program&apos;s are a kilobyte or two, so it is not opened.</source>
        <translation>Il suo schema contiene un&apos;istruzione più lunga di %1 KB, mentre quelle del programma sono di un kilobyte o due, quindi non viene aperto.</translation>
    </message>
    <message numerus="yes">
        <source>The statement takes %n parameters, %1 were given</source>
        <translation>
            <numerusform>L&apos;istruzione richiede %n parametro, ne sono stati dati %1</numerusform>
            <numerusform>L&apos;istruzione richiede %n parametri, ne sono stati dati %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseBackup</name>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 non può essere scritto.</translation>
    </message>
    <message>
        <source>%1 cannot be copied.</source>
        <translation>%1 non può essere copiato.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 non è stato scritto per intero.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Il file &quot;%1&quot; non esiste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not opened as a database.</source>
        <translation>&quot;%1&quot; non è un file regolare e non viene aperto come database.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty (0 bytes): it holds no database.</source>
        <translation>Il file &quot;%1&quot; è vuoto (0 byte): non contiene alcun database.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no tables: it is not this program&apos;s database.</source>
        <translation>Il file &quot;%1&quot; non contiene tabelle: non è un database di questo programma.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Il file del database è danneggiato; ripristinarlo da una copia di sicurezza.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a reference database can be (%3 MB), so it is not used.</source>
        <translation>%1 è di %2 MB, più di quanto possa essere un database delle referenze (%3 MB), e non viene usato.</translation>
    </message>
</context>
<context>
    <name>DatabaseFailureText</name>
    <message>
        <source>The database is read-only.</source>
        <translation>Il database è di sola lettura.</translation>
    </message>
    <message>
        <source>The database is locked by another program.</source>
        <translation>Il database è bloccato da un altro programma.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>The database file could not be read or written.</source>
        <translation>Non è stato possibile leggere o scrivere il file del database.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Il file del database è danneggiato; ripristinarlo da una copia di sicurezza.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>Il database non è aperto.</translation>
    </message>
    <message>
        <source>The import was stopped and nothing of it was stored.</source>
        <translation>L&apos;importazione è stata interrotta e non è stato memorizzato nulla.</translation>
    </message>
    <message>
        <source>The database engine finds the file damaged, so it is not used.</source>
        <translation>Il motore del database trova il file danneggiato, che quindi non viene usato.</translation>
    </message>
</context>
<context>
    <name>DatabaseLayout</name>
    <message>
        <source>The program&apos;s own database layout cannot be read.</source>
        <translation>Non è possibile leggere la struttura dei database del programma.</translation>
    </message>
    <message>
        <source>It holds the virtual table &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Contiene la tabella virtuale &quot;%1&quot;, e i database del programma non ne hanno.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is declared in a way the program cannot read.</source>
        <translation>La tabella &quot;%1&quot; è dichiarata in un modo che il programma non sa leggere.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has computed columns, which the program does not make.</source>
        <translation>La tabella &quot;%1&quot; ha colonne calcolate, che il programma non crea.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has no column &quot;%2&quot;.</source>
        <translation>La tabella &quot;%1&quot; non ha la colonna &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the column &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La tabella &quot;%1&quot; ha la colonna &quot;%2&quot;, che la tabella del programma non ha.</translation>
    </message>
    <message>
        <source>The columns of the table &quot;%1&quot; are not in the program&apos;s order: &quot;%2&quot; stands where &quot;%3&quot; should.</source>
        <translation>Le colonne della tabella &quot;%1&quot; non sono nell&apos;ordine del programma: &quot;%2&quot; sta dove dovrebbe stare &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; has a default or a check that calls a function, which the program never takes.</source>
        <translation>La colonna &quot;%2&quot; della tabella &quot;%1&quot; ha un valore predefinito o un controllo che chiama una funzione, cosa che il programma non accetta mai.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; is declared &quot;%3&quot;, where the program declares it &quot;%4&quot;.</source>
        <translation>La colonna &quot;%2&quot; della tabella &quot;%1&quot; è dichiarata &quot;%3&quot;, mentre il programma la dichiara &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has a check that calls a function, which the program never takes.</source>
        <translation>La tabella &quot;%1&quot; ha un controllo che chiama una funzione, cosa che il programma non accetta mai.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the constraint &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La tabella &quot;%1&quot; ha il vincolo &quot;%2&quot;, che la tabella del programma non ha.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lacks the constraint &quot;%2&quot; of the program&apos;s table.</source>
        <translation>Alla tabella &quot;%1&quot; manca il vincolo &quot;%2&quot; della tabella del programma.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is of another kind (%2) than the program&apos;s (%3).</source>
        <translation>La tabella &quot;%1&quot; è di un altro tipo (%2) rispetto a quella del programma (%3).</translation>
    </message>
    <message>
        <source>It holds the index &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Contiene l&apos;indice &quot;%1&quot;, che non è del programma.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over an expression, and the program&apos;s indexes are over columns.</source>
        <translation>L&apos;indice &quot;%1&quot; è su un&apos;espressione, e gli indici del programma sono su colonne.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over %2 of the table &quot;%3&quot;, where the program&apos;s is over %4 of &quot;%5&quot;.</source>
        <translation>L&apos;indice &quot;%1&quot; è su %2 della tabella &quot;%3&quot;, mentre quello del programma è su %4 di &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is unique, and the program&apos;s is not.</source>
        <translation>L&apos;indice &quot;%1&quot; è univoco, e quello del programma no.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is not unique, and the program&apos;s is.</source>
        <translation>L&apos;indice &quot;%1&quot; non è univoco, e quello del programma sì.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; holds only the rows where %2, and the program&apos;s holds every row.</source>
        <translation>L&apos;indice &quot;%1&quot; contiene solo le righe in cui %2, e quello del programma contiene ogni riga.</translation>
    </message>
    <message>
        <source>It was written by a newer build of the program (schema step %1; this build knows the steps up to %2).</source>
        <translation>È stato scritto da una versione più recente del programma (passo dello schema %1; questa versione conosce i passi fino a %2).</translation>
    </message>
    <message>
        <source>It says the schema step %1, which no build of the program writes.</source>
        <translation>Indica il passo dello schema %1, che nessuna versione del programma scrive.</translation>
    </message>
    <message>
        <source>It holds the view &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Contiene la vista &quot;%1&quot;, e i database del programma non ne hanno.</translation>
    </message>
    <message>
        <source>It holds the trigger &quot;%1&quot;, which the program does not make.</source>
        <translation>Contiene il trigger &quot;%1&quot;, che il programma non crea.</translation>
    </message>
    <message>
        <source>It holds planner statistics (&quot;%1&quot;), which the program does not make.</source>
        <translation>Contiene statistiche del pianificatore (&quot;%1&quot;), che il programma non crea.</translation>
    </message>
    <message>
        <source>It holds the table &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Contiene la tabella &quot;%1&quot;, che non è del programma.</translation>
    </message>
    <message>
        <source>It holds the object &quot;%1&quot;, which the program does not make.</source>
        <translation>Contiene l&apos;oggetto &quot;%1&quot;, che il programma non crea.</translation>
    </message>
    <message>
        <source>It has no table &quot;%1&quot;.</source>
        <translation>Non ha la tabella &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 is not a database of this program, so it is not used. %2</source>
        <translation>%1 non è un database di questo programma e non viene usato. %2</translation>
    </message>
    <message>
        <source>Its schema is %1 KB long, and the program&apos;s is a few kilobytes, so it is not read.</source>
        <translation>Il suo schema è lungo %1 KB, mentre quello del programma è di pochi kilobyte, quindi non viene letto.</translation>
    </message>
</context>
<context>
    <name>DatabasePageSize</name>
    <message>
        <source>Cannot count the rows of %1</source>
        <translation>Impossibile contare le righe di %1</translation>
    </message>
    <message>
        <source>the copy does not have %1-byte pages</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia non ha pagine da %1 byte</translation>
    </message>
    <message>
        <source>the copy is damaged: %1</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia è danneggiata: %1</translation>
    </message>
    <message>
        <source>the copy does not hold every row</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia non contiene tutte le righe</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>il file è di sola lettura</translation>
    </message>
    <message>
        <source>a transaction is open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>è aperta una transazione</translation>
    </message>
    <message>
        <source>cannot keep the old file aside</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>impossibile mettere da parte il vecchio file</translation>
    </message>
    <message>
        <source>the new file did not open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>il nuovo file non si è aperto</translation>
    </message>
</context>
<context>
    <name>DatabaseUpkeep</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Nella cartella %1 non si può scrivere.</translation>
    </message>
    <message>
        <source>%1 fails its integrity check.</source>
        <translation>%1 non supera il controllo di integrità.</translation>
    </message>
    <message>
        <source>%1 holds no table %2.</source>
        <translation>%1 non contiene la tabella %2.</translation>
    </message>
    <message>
        <source>%1 could not replace %2.</source>
        <translation>%1 non ha potuto sostituire %2.</translation>
    </message>
    <message>
        <source>The old temporary file %1 cannot be removed.</source>
        <translation>Il vecchio file temporaneo %1 non può essere rimosso.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not read.</source>
        <translation>&quot;%1&quot; non è un file regolare e non viene letto.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 non può essere letto.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a log database taken from outside may be (%3 MB), so nothing of it was copied.</source>
        <translation>%1 è di %2 MB, più di quanto possa essere un database dei log preso dall&apos;esterno (%3 MB), e non ne è stato copiato nulla.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 non può essere scritto.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 non è stato scritto per intero.</translation>
    </message>
    <message>
        <source>%1 could not be read whole.</source>
        <translation>%1 non è stato letto per intero.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 non ha potuto essere scritto sul disco.</translation>
    </message>
    <message>
        <source>%1 is shorter than %2.</source>
        <translation>%1 è più corto di %2.</translation>
    </message>
    <message>
        <source>%1 does not open: %2</source>
        <translation>%1 non si apre: %2</translation>
    </message>
    <message>
        <source>The old file %1 cannot be removed.</source>
        <translation>Il vecchio file %1 non può essere rimosso.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>La cartella %1 non esiste.</translation>
    </message>
    <message>
        <source>The folder %1 holds no zoldb.mdb.</source>
        <translation>La cartella %1 non contiene zoldb.mdb.</translation>
    </message>
    <message>
        <source>%1 is the log database itself.</source>
        <translation>%1 è il database dei log stesso.</translation>
    </message>
    <message>
        <source>%1 could not be brought up to this build&apos;s layout, so it was not restored.</source>
        <translation>%1 non ha potuto essere aggiornato alla struttura di questa versione, quindi non è stato ripristinato.</translation>
    </message>
</context>
<context>
    <name>DbaseHeader</name>
    <message>
        <source>The dBASE file &quot;%1&quot; is damaged: %2</source>
        <translation>Il file dBASE &quot;%1&quot; è danneggiato: %2</translation>
    </message>
    <message>
        <source>its header claims records of no length</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>l&apos;intestazione dichiara record di lunghezza zero</translation>
    </message>
    <message>
        <source>its field descriptors do not end within its header</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>le descrizioni dei campi non finiscono entro l&apos;intestazione</translation>
    </message>
    <message>
        <source>its header claims more records than the file can hold: %1, where there is room for %2</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name. %1 is the records claimed, %2 those the file can hold.</extracomment>
        <translation>la sua intestazione dichiara più record di quanti il file ne possa contenere: %1, dove c&apos;è posto per %2</translation>
    </message>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>è lungo solo %n byte</numerusform>
            <numerusform>è lungo solo %n byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its header claims %n bytes in a file of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>l&apos;intestazione dichiara %n byte in un file di %1</numerusform>
            <numerusform>l&apos;intestazione dichiara %n byte in un file di %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its fields take %n bytes of records of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>i campi occupano %n byte di record di %1</numerusform>
            <numerusform>i campi occupano %n byte di record di %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbaseTable</name>
    <message>
        <source>The dBASE file &quot;%1&quot; does not exist.</source>
        <translation>Il file dBASE &quot;%1&quot; non esiste.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>non è un file normale</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a dBASE table.</source>
        <translation>Il file &quot;%1&quot; non è una tabella dBASE.</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>il file è cambiato mentre veniva letto</translation>
    </message>
</context>
<context>
    <name>DbfConversion</name>
    <message>
        <source>The ADIF file %1 could not be written: %2</source>
        <translation>Il file ADIF %1 non è stato scritto: %2</translation>
    </message>
</context>
<context>
    <name>ExpeditionerImport</name>
    <message>
        <source>The log database cannot be opened.</source>
        <translation>Il database dei log non si può aprire.</translation>
    </message>
    <message>
        <source>The import cannot begin.</source>
        <translation>L&apos;importazione non può iniziare.</translation>
    </message>
    <message>
        <source>The activation could not be stored; nothing was imported.</source>
        <translation>Non è stato possibile salvare l&apos;attivazione; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>A QSO could not be looked up; nothing was imported.</source>
        <translation>Non è stato possibile cercare un QSO; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>A QSO could not be stored; nothing was imported.</source>
        <translation>Non è stato possibile salvare un QSO; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>The import could not be kept; nothing was imported.</source>
        <translation>Non è stato possibile confermare l&apos;importazione; non è stato importato nulla.</translation>
    </message>
</context>
<context>
    <name>ExportToWorkbook</name>
    <message>
        <source>There are no columns to export.</source>
        <translation>Non ci sono colonne da esportare.</translation>
    </message>
    <message>
        <source>The title row %1 lies outside a sheet.</source>
        <translation>La riga dei titoli %1 è fuori dal foglio.</translation>
    </message>
    <message>
        <source>There are no records to export.</source>
        <translation>Non ci sono record da esportare.</translation>
    </message>
    <message>
        <source>The field %1 is not among the records.</source>
        <translation>Il campo %1 non è tra i record.</translation>
    </message>
    <message>
        <source>There is no temporary folder for the workbook.</source>
        <translation>Non c&apos;è una cartella temporanea per la cartella di lavoro.</translation>
    </message>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Nessuna cartella temporanea per la cartella di lavoro: %1</translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n columns.</source>
        <translation>
            <numerusform>Un foglio contiene al massimo %n colonna.</numerusform>
            <numerusform>Un foglio contiene al massimo %n colonne.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n rows.</source>
        <translation>
            <numerusform>Un foglio contiene al massimo %n riga.</numerusform>
            <numerusform>Un foglio contiene al massimo %n righe.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormAbbazie</name>
    <message>
        <source>The references of the region %1 could not be read from the reference database.</source>
        <translation>Non è stato possibile leggere le referenze della regione %1 dal database delle referenze.</translation>
    </message>
    <message>
        <source>The search for &quot;%1&quot; could not be run on the reference database.</source>
        <translation>Non è stato possibile eseguire la ricerca di &quot;%1&quot; nel database delle referenze.</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Regione</translation>
    </message>
    <message>
        <source>References</source>
        <translation>Referenze</translation>
    </message>
</context>
<context>
    <name>FormAttivatore</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Il log non può essere letto:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Il log stampato non è stato scritto:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Data del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Ora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del log</translation>
    </message>
</context>
<context>
    <name>FormConversione</name>
    <message>
        <source>The file %1 cannot be read as a dBASE table.</source>
        <translation>Il file %1 non può essere letto come tabella dBASE.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the call sign is empty.</source>
        <translation>Nessun file ADIF è stato scritto: il nominativo è vuoto.</translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs written.</source>
        <translation>
            <numerusform>%n QSO scritto.</numerusform>
            <numerusform>%n QSO scritti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records without a date or a reference were left out.</source>
        <translation>
            <numerusform>%n record senza data o senza referenza è stato tralasciato.</numerusform>
            <numerusform>%n record senza data o senza referenza sono stati tralasciati.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDBasa</name>
    <message>
        <source>The log database could not be compacted; it was left as it was.</source>
        <translation>Non è stato possibile compattare il database dei log; è rimasto com&apos;era.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>The download was cancelled; the reference database was left as it is.</source>
        <translation>Lo scaricamento è stato annullato; il database delle referenze è rimasto com&apos;era.</translation>
    </message>
</context>
<context>
    <name>FormEmail</name>
    <message>
        <source>Connecting to the mail server %1 ...</source>
        <translation>Connessione al server di posta %1 ...</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>FormExp</name>
    <message>
        <source>%1 is no longer in the reference list: the log cannot be opened.</source>
        <translation>%1 non è più nell&apos;elenco delle referenze: il log non può essere aperto.</translation>
    </message>
    <message>
        <source>The expeditioner&apos;s call may hold only letters, digits and &quot;/&quot;.</source>
        <translation>Il call dell&apos;attivatore può contenere solo lettere, cifre e &quot;/&quot;.</translation>
    </message>
    <message>
        <source>The activation logs cannot be read:<byte value="xd"/>%1</source>
        <translation>I log delle attivazioni non possono essere letti:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The log was not deleted:<byte value="xd"/>%1</source>
        <translation>Il log non è stato cancellato:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The search cannot be run:<byte value="xd"/>%1</source>
        <translation>La ricerca non può essere eseguita:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The list of QSOs was not written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>La lista dei QSO non è stata scritta:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The list of QSOs cannot be opened:<byte value="xd"/>%1</source>
        <translation>La lista dei QSO non può essere aperta:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSOs found</source>
        <translation>QSO trovati</translation>
    </message>
</context>
<context>
    <name>FormHunter</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Il log non può essere letto:</translation>
    </message>
    <message>
        <source>The call is blank: type the call of the station worked.</source>
        <translation>Il nominativo è vuoto: scrivi il nominativo della stazione collegata.</translation>
    </message>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>Il nominativo dell&apos;operatore non dà un nome di file.</translation>
    </message>
    <message>
        <source>The abbey names could not be refreshed; the log is as it was.<byte value="xd"/>%1</source>
        <translation>I nomi delle abbazie non sono stati aggiornati; il log è rimasto com&apos;era.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Il log stampato non è stato scritto:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The award list could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>L&apos;elenco del diploma non è stato scritto:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Data del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Ora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del log</translation>
    </message>
    <message numerus="yes">
        <source>The log refused the new abbey names of %n QSOs.</source>
        <translation>
            <numerusform>Il log ha rifiutato il nuovo nome dell&apos;abbazia di %n QSO.</numerusform>
            <numerusform>Il log ha rifiutato i nuovi nomi delle abbazie di %n QSO.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManager</name>
    <message>
        <source>The award manager is still at work: close it once the command has ended.</source>
        <translation>L&apos;Award Manager sta ancora lavorando: chiudilo quando il comando è terminato.</translation>
    </message>
    <message>
        <source>The activation list cannot be read:</source>
        <translation>La lista delle attivazioni non si può leggere:</translation>
    </message>
    <message>
        <source>The master QSO table cannot be read, so the activations were not checked:</source>
        <translation>L&apos;archivio dei QSO non si può leggere, quindi le attivazioni non sono state verificate:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Non è stato possibile scrivere la cartella di lavoro:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>Search by %1</source>
        <translation>Cerca per %1</translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n record rifiutato: un valore contiene un byte NUL</numerusform>
            <numerusform>%n record rifiutati: un valore contiene un byte NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManagerActivationImport</name>
    <message>
        <source>The workbook could not be read; nothing was imported.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was imported.</source>
        <translation>Il file ADIF non si può leggere; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>The reference could not be looked up; nothing was imported.</source>
        <translation>Non è stato possibile cercare la referenza; non è stato importato nulla.</translation>
    </message>
    <message>
        <source>The activation list could not be read; nothing was imported.</source>
        <translation>Non è stato possibile leggere la lista delle attivazioni; non è stato importato nulla.</translation>
    </message>
</context>
<context>
    <name>FormManagerLogCheck</name>
    <message>
        <source>The workbook could not be read; nothing was checked.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro; non è stato controllato nulla.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was checked.</source>
        <translation>Il file ADIF non si può leggere; non è stato controllato nulla.</translation>
    </message>
    <message>
        <source>A lookup could not run, so the log was not checked and no QSO was marked:</source>
        <translation>Una ricerca non è riuscita, quindi il log non è stato controllato e nessun QSO è stato segnato:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Non è stato possibile scrivere la cartella di lavoro:</translation>
    </message>
</context>
<context>
    <name>FormManagerReferenceUpdate</name>
    <message>
        <source>The workbook could not be read; the references were left as they were.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro; le referenze sono rimaste come erano.</translation>
    </message>
    <message>
        <source>The workbook holds no valid reference in its first column; the references were left as they were.</source>
        <translation>La cartella di lavoro non contiene nessuna referenza valida nella prima colonna; le referenze sono rimaste come erano.</translation>
    </message>
    <message>
        <source>The references could not be replaced; the old ones were kept:</source>
        <translation>Non è stato possibile sostituire le referenze; sono state mantenute quelle vecchie:</translation>
    </message>
    <message>
        <source>The reference database could not be compacted; its references are stored:</source>
        <translation>Non è stato possibile compattare il database delle referenze; le sue referenze sono salvate:</translation>
    </message>
</context>
<context>
    <name>FormModificaqso</name>
    <message>
        <source>The UTC time &quot;%1&quot; is not valid: write the time as hh:mm, from 00:00 to 23:59.</source>
        <translation>L&apos;ora UTC &quot;%1&quot; non è valida: scrivi l&apos;ora come hh:mm, da 00:00 a 23:59.</translation>
    </message>
    <message>
        <source>The QSO is no longer in the log: nothing was saved.</source>
        <translation>Il QSO non è più nel log: nulla è stato salvato.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Il QSO non è stato salvato:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Data del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Ora UTC</translation>
    </message>
</context>
<context>
    <name>FormPacket</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>La porta deve essere un numero intero da 1 a 65535.</translation>
    </message>
    <message>
        <source>The settings could not be stored: %1</source>
        <translation>Le impostazioni non sono state salvate: %1</translation>
    </message>
    <message>
        <source>The node did not answer.</source>
        <translation>Il nodo non ha risposto.</translation>
    </message>
    <message>
        <source>Command to the node</source>
        <translation>Comando al nodo</translation>
    </message>
    <message>
        <source>Lines from the node</source>
        <translation>Righe dal nodo</translation>
    </message>
    <message>
        <source>Spots</source>
        <translation>Spot</translation>
    </message>
</context>
<context>
    <name>FormQslBuffer</name>
    <message>
        <source>The QSL queue cannot be made: %1</source>
        <translation>La coda QSL non può essere creata: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more QSOs for the same reason)</source>
        <translation>
            <numerusform>%1 (e %n altro QSO per lo stesso motivo)</numerusform>
            <numerusform>%1 (e altri %n QSO per lo stesso motivo)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs could not be queued and will not be printed:</source>
        <translation>
            <numerusform>%n QSO non è stato messo in coda e non sarà stampato:</numerusform>
            <numerusform>%n QSO non sono stati messi in coda e non saranno stampati:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormQsoTemp</name>
    <message>
        <source>This QSO is in the master table already; nothing was added.</source>
        <translation>Questo QSO è già nella tabella generale; non è stato aggiunto nulla.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Il QSO non è stato salvato:<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>FormRules</name>
    <message>
        <source>Text of the rules</source>
        <translation>Testo del regolamento</translation>
    </message>
    <message>
        <source>The rules document %1 cannot be read: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Il documento del regolamento %1 non può essere letto: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to show it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>non c&apos;è memoria sufficiente per mostrarlo</translation>
    </message>
    <message>
        <source>it is not a rich-text document</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>non è un documento in formato RTF</translation>
    </message>
</context>
<context>
    <name>FormSwl</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Il log non può essere letto:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Il log stampato non è stato scritto:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Data del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Ora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del log</translation>
    </message>
</context>
<context>
    <name>FormUser</name>
    <message>
        <source>unknown</source>
        <extracomment>The password box&apos;s placeholder when the stored password could not be read.</extracomment>
        <translation>sconosciuta</translation>
    </message>
    <message>
        <source>The credential store could not be read at start-up. Leave the box empty to keep the stored password, or type it again.</source>
        <translation>All&apos;avvio non è stato possibile leggere l&apos;archivio delle credenziali. Lascia vuota la casella per conservare la password salvata, oppure scrivila di nuovo.</translation>
    </message>
    <message>
        <source>The profile was stored, but the language could not be kept for the next start.</source>
        <translation>Il profilo è stato salvato, ma la lingua non è stata conservata per il prossimo avvio.</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Indirizzo e-mail</translation>
    </message>
    <message>
        <source>Callbook file</source>
        <translation>File del callbook</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>The program cannot open its databases in %1:</source>
        <translation>Il programma non riesce ad aprire i suoi database in %1:</translation>
    </message>
    <message>
        <source>The program ends.</source>
        <translation>Il programma termina.</translation>
    </message>
    <message>
        <source>All documents</source>
        <translation>Tutti i documenti</translation>
    </message>
    <message>
        <source>No program opened the file:</source>
        <translation>Nessun programma ha aperto il file:</translation>
    </message>
</context>
<context>
    <name>HunterEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Il QSO non è stato salvato: %1</translation>
    </message>
</context>
<context>
    <name>KTEtichette</name>
    <message>
        <source>The label and the sheet must be wider and higher than 0 mm.</source>
        <translation>L&apos;etichetta e il foglio devono essere larghi e alti più di 0 mm.</translation>
    </message>
    <message>
        <source>There is no printer or preview to print on.</source>
        <translation>Non c&apos;è né una stampante né un&apos;anteprima su cui stampare.</translation>
    </message>
    <message>
        <source>The preview cannot add a page.</source>
        <translation>L&apos;anteprima non può aggiungere una pagina.</translation>
    </message>
    <message>
        <source>No label was printed.</source>
        <translation>Non è stata stampata alcuna etichetta.</translation>
    </message>
    <message>
        <source>No label has been begun.</source>
        <translation>Nessuna etichetta è stata iniziata.</translation>
    </message>
    <message>
        <source>No label fits the sheet.</source>
        <translation>Nessuna etichetta entra nel foglio.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>C&apos;è spazio per %n colonna di etichette.</numerusform>
            <numerusform>C&apos;è spazio per %n colonne di etichette.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>C&apos;è spazio per %n riga di etichette.</numerusform>
            <numerusform>C&apos;è spazio per %n righe di etichette.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>The template cannot be saved: %1</source>
        <translation>Il modello non può essere salvato: %1</translation>
    </message>
    <message>
        <source>The template cannot be read: %1</source>
        <translation>Il modello non può essere letto: %1</translation>
    </message>
    <message>
        <source>This is no label template: it must hold nine lines.</source>
        <translation>Questo non è un modello di etichette: deve contenere nove righe.</translation>
    </message>
    <message>
        <source>Line %1 of the template holds no number: %2</source>
        <translation>La riga %1 del modello non contiene un numero: %2</translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>The QSO was not saved: the date or the UTC time is not a valid time.</source>
        <translation>Il QSO non è stato salvato: la data o l&apos;ora UTC non è valida.</translation>
    </message>
    <message>
        <source>The QSO being edited is no longer in the log: nothing was saved.</source>
        <translation>Il QSO in modifica non è più nel log: nulla è stato salvato.</translation>
    </message>
</context>
<context>
    <name>LogFileNames</name>
    <message>
        <source>The file name %1 gives no reference: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Il nome del file %1 non dà alcuna referenza: un log di attivazione si chiama &lt;call&gt;_&lt;referenza&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Il nome del file %1 non dà alcun call: un log di attivazione si chiama &lt;call&gt;_&lt;referenza&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: a station&apos;s log is named &lt;call&gt;_ZOLH.ADI or &lt;call&gt;_ZOLSWL.ADI.</source>
        <translation>Il nome del file %1 non dà alcun call: il log di una stazione si chiama &lt;call&gt;_ZOLH.ADI o &lt;call&gt;_ZOLSWL.ADI.</translation>
    </message>
</context>
<context>
    <name>LogWindowCommands</name>
    <message>
        <source>Lines already credited: %1</source>
        <translation>Righe già accreditate: %1</translation>
    </message>
    <message>
        <source>Credits the log refused: %1</source>
        <translation>Accrediti rifiutati dal log: %1</translation>
    </message>
    <message>
        <source>These lines credited nothing: their dates read both day first and month first, nothing in the file tells which, and the two readings would credit different QSOs.</source>
        <translation>Queste righe non hanno accreditato nulla: le loro date si leggono sia con il giorno prima sia con il mese prima, nulla nel file dice quale, e le due letture accrediterebbero QSO diversi.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Riga %1: %2</translation>
    </message>
    <message>
        <source>The credits could not be cleared:<byte value="xd"/>%1</source>
        <translation>Gli accrediti non sono stati azzerati:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The ADIF file could not be imported.<byte value="xd"/>%1</source>
        <translation>Il file ADIF non è stato importato.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The credit file could not be imported completely:<byte value="xd"/>%1<byte value="xd"/>New credits: %2</source>
        <extracomment>%1 is why the import stopped, %2 the number of credits stored before it did.</extracomment>
        <translation>Il file degli accrediti non è stato importato completamente:<byte value="xd"/>%1<byte value="xd"/>Nuovi accrediti: %2</translation>
    </message>
    <message>
        <source>The log could not be exported to a workbook:<byte value="xd"/>%1</source>
        <translation>Il log non è stato esportato in una cartella di lavoro:<byte value="xd"/>%1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more such lines.</source>
        <translation>
            <numerusform>... e %n altra riga così.</numerusform>
            <numerusform>... e altre %n righe così.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCore</name>
    <message>
        <source>The QSO was not saved: the call box is empty.</source>
        <translation>Il QSO non è stato salvato: la casella del nominativo è vuota.</translation>
    </message>
    <message>
        <source>The QSO was not saved: the ZOL reference box is empty.</source>
        <translation>Il QSO non è stato salvato: la casella della referenza ZOL è vuota.</translation>
    </message>
    <message>
        <source>The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO fields are unlocked.</source>
        <translation>Il QSO non è stato salvato: controllare prima la referenza ZOL (Invio nella sua casella), così che i campi del QSO siano sbloccati.</translation>
    </message>
    <message numerus="yes">
        <source>A QSL manager holds at most %n characters, as the QSL label does.</source>
        <translation>
            <numerusform>Un QSL manager ha al massimo %n carattere, come l&apos;etichetta QSL.</numerusform>
            <numerusform>Un QSL manager ha al massimo %n caratteri, come l&apos;etichetta QSL.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainQSL</name>
    <message>
        <source>The print service does not answer.</source>
        <translation>Il servizio di stampa non risponde.</translation>
    </message>
    <message>
        <source>The print service does not answer: save the labels as a PDF file</source>
        <translation>Il servizio di stampa non risponde: salva le etichette in un file PDF</translation>
    </message>
    <message>
        <source>No printer is set up: save the labels as a PDF file</source>
        <translation>Nessuna stampante configurata: salva le etichette in un file PDF</translation>
    </message>
    <message>
        <source>The labels were not printed: %1</source>
        <translation>Le etichette non sono state stampate: %1</translation>
    </message>
    <message>
        <source>The printer cannot print to the edge of the paper: it leaves %1 mm on the left, %2 mm at the top, %3 mm on the right and %4 mm at the bottom, and the labels reach into that. Those parts will be missing.<byte value="xd"/>Print all the same?</source>
        <translation>La stampante non può stampare fino al bordo del foglio: lascia %1 mm a sinistra, %2 mm in alto, %3 mm a destra e %4 mm in basso, e le etichette vi arrivano. Quelle parti mancheranno.<byte value="xd"/>Stampare comunque?</translation>
    </message>
    <message>
        <source>This box takes a number of millimetres, written with digits and &quot;.&quot; or &quot;,&quot;: the pasted text was not put in.</source>
        <translation>Questa casella accetta un numero di millimetri, scritto con cifre e &quot;.&quot; o &quot;,&quot;: il testo incollato non è stato inserito.</translation>
    </message>
    <message>
        <source>The log was not updated: %1</source>
        <translation>Il log non è stato aggiornato: %1</translation>
    </message>
    <message>
        <source>Nothing can be printed: no label fits the sheet.</source>
        <translation>Non si può stampare nulla: nessuna etichetta entra nel foglio.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>C&apos;è spazio per %n colonna di etichette.</numerusform>
            <numerusform>C&apos;è spazio per %n colonne di etichette.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>C&apos;è spazio per %n riga di etichette.</numerusform>
            <numerusform>C&apos;è spazio per %n righe di etichette.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManagerWorkbook</name>
    <message>
        <source>The file name %1 gives no reference: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx, the reference being the six characters before the extension.</source>
        <translation>Il nome del file %1 non dà alcuna referenza: una cartella di lavoro di attivazione si chiama &lt;call&gt;_&lt;referenza&gt;.xls o &lt;call&gt;_&lt;referenza&gt;.xlsx, dove la referenza sono i sei caratteri prima dell&apos;estensione.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx.</source>
        <translation>Il nome del file %1 non dà alcun call: una cartella di lavoro di attivazione si chiama &lt;call&gt;_&lt;referenza&gt;.xls o &lt;call&gt;_&lt;referenza&gt;.xlsx.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be taken in: the cells %2 hold values longer than the fields that keep them, and no value is stored cut or empty in their place. Shorten them (a band such as 20M, not a frequency) and choose the file again.</source>
        <translation>La cartella di lavoro %1 non può essere importata: le celle %2 contengono valori più lunghi dei campi che li conservano, e nessun valore viene memorizzato troncato o vuoto al loro posto. Accorciarli (una banda come 20M, non una frequenza) e scegliere di nuovo il file.</translation>
    </message>
</context>
<context>
    <name>NumberedTexts</name>
    <message>
        <source>Database Zoldb.mdb not available in directory DataFiles!</source>
        <comment>0</comment>
        <translation>Database Zoldb.mdb non disponibile nella directory DataFiles!</translation>
    </message>
    <message>
        <source>Please, write your OM data before</source>
        <comment>1</comment>
        <translation>Attenzione Prego, scrivi prima i tuoi dati OM</translation>
    </message>
    <message>
        <source>Update your Log for labels printed ?</source>
        <comment>3</comment>
        <translation>Aggiornare il Log sulle etichette stampate?</translation>
    </message>
    <message>
        <source>The CALLSIGN is Empty</source>
        <comment>4</comment>
        <translation>Il CALLSIGN è vuoto</translation>
    </message>
    <message>
        <source>Save this User Profile?</source>
        <comment>5</comment>
        <translation>Salvare questo profilo Utente?</translation>
    </message>
    <message>
        <source>Reference not Found</source>
        <comment>6</comment>
        <translation>Referenza non Trovata</translation>
    </message>
    <message>
        <source>Do you want delete this QSO of</source>
        <comment>7</comment>
        <translation>Cancellare questo QSO di</translation>
    </message>
    <message>
        <source>Do you want continue Anyway?</source>
        <comment>8</comment>
        <translation>Continuare comunque?</translation>
    </message>
    <message>
        <source>Invalid ZOL Reference Name!</source>
        <comment>9</comment>
        <translation>Referenza ZOL non valida!</translation>
    </message>
    <message>
        <source>Example : LB0001</source>
        <comment>10</comment>
        <translation>Esempio : LB0001</translation>
    </message>
    <message>
        <source>Save this QSO into your LOG?</source>
        <comment>11</comment>
        <translation>Salvare questo QSO nel LOG?</translation>
    </message>
    <message>
        <source>Database Not available!</source>
        <comment>12</comment>
        <translation>Database Non disponibile!</translation>
    </message>
    <message>
        <source>Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request</source>
        <comment>13</comment>
        <translation>Y = la Qsl è stata inviata ** N = la Qsl non è stata ancora inviata **  X = la Qsl non è richiesta</translation>
    </message>
    <message>
        <source>ZOL Reference already in Log in date</source>
        <comment>14</comment>
        <translation>Referenza ZOL già nel Log in data</translation>
    </message>
    <message>
        <source>File Adif imported successfully with</source>
        <comment>15</comment>
        <translation>File Adif importato con successo con</translation>
    </message>
    <message>
        <source>Credit File imported successfully with</source>
        <comment>16</comment>
        <translation>File di Credito importato con successo con</translation>
    </message>
    <message>
        <source>Send Email to Award Manager with</source>
        <comment>18</comment>
        <translation>Inviare Email ad Award Manager con</translation>
    </message>
    <message>
        <source>in Attachment?</source>
        <comment>19</comment>
        <translation>in Allegato?</translation>
    </message>
    <message>
        <source>Invalid Email address or SMTP</source>
        <comment>20</comment>
        <translation>Indirizzo Email o SMTP non valido</translation>
    </message>
    <message>
        <source>Sending Email in process .... </source>
        <comment>21</comment>
        <translation>Invio Email in esecuzione .... </translation>
    </message>
    <message>
        <source>Email sent successfully</source>
        <comment>22</comment>
        <translation>Email inviata con successo</translation>
    </message>
    <message>
        <source>Abbeys.mdb update successfully</source>
        <comment>23</comment>
        <translation>Abbeys.mdb aggiornato con successo</translation>
    </message>
    <message>
        <source>Number of ZOL References in the DataBase :</source>
        <comment>24</comment>
        <translation>Numero di Referenze ZOL nel DataBase :</translation>
    </message>
    <message>
        <source>References Added :</source>
        <comment>25</comment>
        <translation>Referenze Aggiunte :</translation>
    </message>
    <message>
        <source>Error to Unzip Abbeys.zip</source>
        <comment>26</comment>
        <translation>Errore di Unzip Abbeys.zip</translation>
    </message>
    <message>
        <source>Internet is not available!</source>
        <comment>27</comment>
        <translation>Internet non è disponibile!</translation>
    </message>
    <message>
        <source>Error to download the file!</source>
        <comment>28</comment>
        <translation>Errore nel download del file!</translation>
    </message>
    <message>
        <source>File Abbeys.zip downloaded successfully. Wait a moment please ....</source>
        <comment>29</comment>
        <translation>File Abbeys.zip scaricato con successo. Si prega di attendere un momento ....</translation>
    </message>
    <message>
        <source>Wait .. download in progress</source>
        <comment>30</comment>
        <translation>Attendere .. download in esecuzione</translation>
    </message>
    <message>
        <source>File Optimized successfully</source>
        <comment>31</comment>
        <translation>File Ottimizzato con successo</translation>
    </message>
    <message>
        <source>BackUp Database done successfully</source>
        <comment>32</comment>
        <translation>Copia del Database eseguita con successo</translation>
    </message>
    <message>
        <source>Attention : error during BackUp Database!</source>
        <comment>33</comment>
        <translation>Attenzione : errore durante la Copia del Database!</translation>
    </message>
    <message>
        <source>Restore Database done successfully</source>
        <comment>34</comment>
        <translation>Recupero del Database eseguito con successo</translation>
    </message>
    <message>
        <source>Attention : error during Restore Database!</source>
        <comment>35</comment>
        <translation>Attenzione : errore durante il Recupero del Database!</translation>
    </message>
    <message>
        <source>Database Abbey.mdb not available in directory DataFiles!</source>
        <comment>36</comment>
        <translation>Database Abbey.mdb non disponibile nella directory DataFiles!</translation>
    </message>
    <message>
        <source>Match Not Found</source>
        <comment>37</comment>
        <translation>Criterio non Trovato</translation>
    </message>
    <message>
        <source>ZOL Search for Reference</source>
        <comment>38</comment>
        <translation>Ricerca ZOL per Referenza</translation>
    </message>
    <message>
        <source>ZOL Search for Name of Abbey</source>
        <comment>39</comment>
        <translation>Ricerca ZOL per Nome Abbazia</translation>
    </message>
    <message>
        <source>ZOL Search for Location of Abbey</source>
        <comment>40</comment>
        <translation>Ricerca ZOL per Città dell&apos;Abbazia</translation>
    </message>
    <message>
        <source>&lt;&lt; FIND</source>
        <comment>41</comment>
        <translation>&lt;&lt; CERCA</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <comment>42</comment>
        <translation>Avanti &gt;</translation>
    </message>
    <message>
        <source>Compact Database ZOLDB.MDB</source>
        <comment>43</comment>
        <translation>Compatta Database ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Make a Copy of BackUP Database</source>
        <comment>44</comment>
        <translation>Creare copia di BackUP</translation>
    </message>
    <message>
        <source>Restore Database ZOLDB.MDB</source>
        <comment>45</comment>
        <translation>Recuperare Database ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Update Abbeys DataBase</source>
        <comment>46</comment>
        <translation>Aggiornamento Abbeys DataBase</translation>
    </message>
    <message>
        <source>Order QSO &gt; </source>
        <comment>47</comment>
        <translation>Ordina QSO &gt; </translation>
    </message>
    <message>
        <source>ZOL Reference</source>
        <comment>48</comment>
        <translation>Referenza ZOL</translation>
    </message>
    <message>
        <source>Save (Ctrl+s)</source>
        <comment>49</comment>
        <translation>Salva (Ctrl+s)</translation>
    </message>
    <message>
        <source>Abbey Location</source>
        <comment>50</comment>
        <translation>Luogo della Abbazia</translation>
    </message>
    <message>
        <source>Abbey Name</source>
        <comment>51</comment>
        <translation>Nome della Abbazia</translation>
    </message>
    <message>
        <source>Mode</source>
        <comment>52</comment>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Band</source>
        <comment>53</comment>
        <translation>Banda</translation>
    </message>
    <message>
        <source>Save Adif</source>
        <comment>56</comment>
        <translation>Salva Adif</translation>
    </message>
    <message>
        <source>Search QSO</source>
        <comment>57</comment>
        <translation>Ricerca QSO</translation>
    </message>
    <message>
        <source>Import Adif</source>
        <comment>58</comment>
        <translation>Importa Adif</translation>
    </message>
    <message>
        <source>Auto Date</source>
        <comment>59</comment>
        <translation>Auto Data</translation>
    </message>
    <message>
        <source>Manual Date</source>
        <comment>60</comment>
        <translation>Data Manuale</translation>
    </message>
    <message>
        <source>Create QSL Buffer</source>
        <comment>61</comment>
        <translation>Creare QSL Buffer</translation>
    </message>
    <message>
        <source>Open Label Wizard</source>
        <comment>62</comment>
        <translation>Esegue Label Wizard</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>63</comment>
        <translation>Nome</translation>
    </message>
    <message>
        <source>SurName</source>
        <comment>64</comment>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>City</source>
        <comment>65</comment>
        <translation>Città</translation>
    </message>
    <message>
        <source>Address</source>
        <comment>66</comment>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Country</source>
        <comment>67</comment>
        <translation>Nazione</translation>
    </message>
    <message>
        <source>Email Section</source>
        <comment>68</comment>
        <translation>Sezione Email</translation>
    </message>
    <message>
        <source>Click on image for more informations &gt;</source>
        <comment>69</comment>
        <translation>Clicca sull&apos;immagine per avere più informazioni &gt;</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>70</comment>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>71</comment>
        <translation>Regolamento</translation>
    </message>
    <message>
        <source>Forms</source>
        <comment>72</comment>
        <translation>Moduli</translation>
    </message>
    <message>
        <source>Size of Page</source>
        <comment>73</comment>
        <translation>Dimensioni Pagina</translation>
    </message>
    <message>
        <source>Size of Label</source>
        <comment>74</comment>
        <translation>Dimensioni Etichetta</translation>
    </message>
    <message>
        <source>Page Edge</source>
        <comment>75</comment>
        <translation>Bordi Pagina</translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>76</comment>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Label Edge</source>
        <comment>77</comment>
        <translation>Bordi Etichetta</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>78</comment>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>79</comment>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Top</source>
        <comment>80</comment>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Bottom</source>
        <comment>81</comment>
        <translation>Basso</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>82</comment>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>83</comment>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>84</comment>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Open Template</source>
        <comment>85</comment>
        <translation>Apri Modello</translation>
    </message>
    <message>
        <source>Save Template</source>
        <comment>86</comment>
        <translation>Salva Modello</translation>
    </message>
    <message>
        <source>Height</source>
        <comment>87</comment>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Width</source>
        <comment>88</comment>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Columns</source>
        <comment>89</comment>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>90</comment>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Application already open!</source>
        <comment>91</comment>
        <translation>Applicazione già in esecuzione!</translation>
    </message>
    <message>
        <source>File saved successfully</source>
        <comment>92</comment>
        <translation>File salvato con successo</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>93</comment>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Import Credit file</source>
        <comment>94</comment>
        <translation>Importa file Credito</translation>
    </message>
    <message>
        <source>Send adif file to Manager</source>
        <comment>95</comment>
        <translation>Invio file adif al Manager</translation>
    </message>
    <message>
        <source>References Worked</source>
        <comment>96</comment>
        <translation>Referenze Lavorate</translation>
    </message>
    <message>
        <source>References Confirmed</source>
        <comment>97</comment>
        <translation>Referenze Confermate</translation>
    </message>
    <message>
        <source>References Not Confirmed</source>
        <comment>98</comment>
        <translation>Referenze Non Confermate</translation>
    </message>
    <message>
        <source>References Accredited</source>
        <comment>99</comment>
        <translation>Referenze Accreditate</translation>
    </message>
    <message>
        <source>References Not Accredited</source>
        <comment>100</comment>
        <translation>Referenze Non Accreditate</translation>
    </message>
    <message>
        <source>Edit QSO</source>
        <comment>101</comment>
        <translation>Edita QSO</translation>
    </message>
    <message>
        <source>Delete QSO</source>
        <comment>102</comment>
        <translation>Cancella QSO</translation>
    </message>
    <message>
        <source>Cancel all Credits</source>
        <comment>103</comment>
        <translation>Cancella tutti i Crediti</translation>
    </message>
    <message>
        <source>Confirm the selected fields of the file ?</source>
        <comment>104</comment>
        <translation>Confermi i campi selezionati del file?</translation>
    </message>
    <message>
        <source>Selected fields are not complete</source>
        <comment>105</comment>
        <translation>I campi selezionati non sono completi</translation>
    </message>
    <message>
        <source>Please select the fields to assign in the column File DBF</source>
        <comment>106</comment>
        <translation>Selezionare i campi da assegnare nella colonna File DBF</translation>
    </message>
    <message>
        <source>Disconnected from remote host</source>
        <comment>107</comment>
        <translation>Disconnesso dall&apos;Host Remoto</translation>
    </message>
    <message>
        <source>Connected to remote host</source>
        <comment>108</comment>
        <translation>Connesso all&apos;Host Remoto</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>109</comment>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>110</comment>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Attention!! Delete all Qsos in the Log?</source>
        <comment>111</comment>
        <translation>Attenzione!! Vuoi cancellare tutti i Qso nel Log?</translation>
    </message>
</context>
<context>
    <name>PainterLabelDevice</name>
    <message>
        <source>The output device cannot be drawn on.</source>
        <translation>Non è possibile disegnare sul dispositivo di stampa.</translation>
    </message>
</context>
<context>
    <name>PrintedLog</name>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>Il nominativo dell&apos;operatore non dà un nome di file.</translation>
    </message>
</context>
<context>
    <name>PrinterLabelDevice</name>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>La stampante non può iniziare una nuova pagina.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: %2</source>
        <translation>Il file PDF %1 non è stato scritto per intero: %2</translation>
    </message>
    <message>
        <source>the file ends before its trailer</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>il file finisce prima della sua chiusura</translation>
    </message>
    <message>
        <source>The print job failed.</source>
        <translation>Il lavoro di stampa non è riuscito.</translation>
    </message>
    <message>
        <source>The print service did not accept the job for %1.</source>
        <translation>Il servizio di stampa non ha accettato il lavoro per %1.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the temporary file %1 cannot be written.</source>
        <translation>Il lavoro di stampa non può essere avviato: il file temporaneo %1 non può essere scritto.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>Il file PDF %1 non può essere scritto.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the output device cannot be drawn on.</source>
        <translation>Il lavoro di stampa non può essere avviato: non è possibile disegnare sul dispositivo di stampa.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole.</source>
        <translation>Il file PDF %1 non è stato scritto per intero.</translation>
    </message>
    <message>
        <source>The print job has already ended.</source>
        <translation>Il lavoro di stampa è già terminato.</translation>
    </message>
    <message>
        <source>The print job could not be written whole: the disk of the temporary file %1 is full.</source>
        <translation>Il lavoro di stampa non è stato scritto per intero: il disco del file temporaneo %1 è pieno.</translation>
    </message>
    <message>
        <source>The print job could not be written whole into the temporary file %1.</source>
        <translation>Il lavoro di stampa non è stato scritto per intero nel file temporaneo %1.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: the disk is full.</source>
        <translation>Il file PDF %1 non è stato scritto per intero: il disco è pieno.</translation>
    </message>
    <message numerus="yes">
        <source>the disk took %1 of its %n bytes</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>
            <numerusform>il disco ne ha preso %1 del suo %n byte</numerusform>
            <numerusform>il disco ne ha preso %1 dei suoi %n byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>No credential store (Secret Service) is available on this machine.</source>
        <translation>Su questo computer non è disponibile alcun archivio delle credenziali (Secret Service).</translation>
    </message>
    <message>
        <source>The credential store did not answer in time.</source>
        <translation>L&apos;archivio delle credenziali non ha risposto in tempo.</translation>
    </message>
    <message>
        <source>The credential store answered:</source>
        <translation>L&apos;archivio delle credenziali ha risposto:</translation>
    </message>
    <message>
        <source>The mail password could not be read from the credential store, so it is unknown for this run: the profile editor shows it as unknown, and storing the profile with an empty password box keeps it as it is.</source>
        <translation>Non è stato possibile leggere la password di posta dall&apos;archivio delle credenziali, quindi in questa sessione è sconosciuta: i dati utente la mostrano come sconosciuta, e salvando il profilo con la casella della password vuota resta com&apos;è.</translation>
    </message>
    <message>
        <source>The mail password that an earlier copy kept in the profile could not be moved into the credential store; it stays where it was and is used for this run.</source>
        <translation>La password di posta che una versione precedente teneva nel profilo non è stata spostata nell&apos;archivio delle credenziali; resta dov&apos;era e vale per questa sessione.</translation>
    </message>
    <message>
        <source>The mail address and the mail server cannot contain &quot;|&quot;. Please remove it and store the profile again.</source>
        <translation>L&apos;indirizzo di posta e il server di posta non possono contenere &quot;|&quot;. Toglilo e salva di nuovo il profilo.</translation>
    </message>
    <message>
        <source>The profile was stored, but the earlier mail password could not be removed from the credential store.</source>
        <translation>Il profilo è stato salvato, ma la password di posta precedente non è stata tolta dall&apos;archivio delle credenziali.</translation>
    </message>
    <message>
        <source>The profile was stored, but the mail password could not be kept in the credential store; it holds for this run only.</source>
        <translation>Il profilo è stato salvato, ma la password di posta non è stata conservata nell&apos;archivio delle credenziali; vale solo per questa sessione.</translation>
    </message>
</context>
<context>
    <name>QslQueue</name>
    <message>
        <source>The call</source>
        <translation>Il nominativo</translation>
    </message>
    <message>
        <source>The band</source>
        <translation>La banda</translation>
    </message>
    <message>
        <source>The report</source>
        <translation>Il rapporto</translation>
    </message>
    <message>
        <source>The mode</source>
        <translation>Il modo</translation>
    </message>
    <message>
        <source>The ZOL reference</source>
        <translation>La referenza ZOL</translation>
    </message>
    <message>
        <source>The QSL manager</source>
        <translation>Il QSL manager</translation>
    </message>
    <message>
        <source>The own call</source>
        <translation>Il proprio nominativo</translation>
    </message>
    <message>
        <source>The QSL queue table cannot be made: %1</source>
        <translation>La tabella della coda QSL non può essere creata: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters, more than the %2 a QSL label holds.</source>
        <translation>
            <numerusform>%1 ha %n carattere, più dei %2 che un&apos;etichetta QSL contiene.</numerusform>
            <numerusform>%1 ha %n caratteri, più dei %2 che un&apos;etichetta QSL contiene.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>The record set is closed</source>
        <translation>Il recordset è chiuso</translation>
    </message>
    <message>
        <source>There is no column %1 to sort by</source>
        <translation>Non esiste una colonna %1 per l&apos;ordinamento</translation>
    </message>
    <message>
        <source>An in-memory record set has no statement to run again</source>
        <translation>Un recordset in memoria non ha un&apos;istruzione da rieseguire</translation>
    </message>
    <message>
        <source>Only a windowed record set takes a condition</source>
        <translation>Solo un recordset a finestra accetta una condizione</translation>
    </message>
    <message numerus="yes">
        <source>A record of %n columns needs as many values.</source>
        <translation>
            <numerusform>Un record di %n colonna richiede altrettanti valori.</numerusform>
            <numerusform>Un record di %n colonne richiede altrettanti valori.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n values were given.</source>
        <translation>
            <numerusform>È stato dato %n valore.</numerusform>
            <numerusform>Sono stati dati %n valori.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSetSnapshot</name>
    <message>
        <source>A value of type %1 cannot be stored</source>
        <translation>Un valore di tipo %1 non può essere salvato</translation>
    </message>
</context>
<context>
    <name>RecordSetWindow</name>
    <message>
        <source>A windowed query needs an order that ends in a unique column</source>
        <translation>Una query a finestra richiede un ordinamento che termini con una colonna univoca</translation>
    </message>
    <message>
        <source>The record set is closed</source>
        <translation>Il recordset è chiuso</translation>
    </message>
</context>
<context>
    <name>ReferenceCheck</name>
    <message>
        <source>The reference %1 could not be looked up in the reference database.</source>
        <translation>Non è stato possibile cercare la referenza %1 nel database delle referenze.</translation>
    </message>
    <message>
        <source>The log could not be searched for the reference %1.</source>
        <translation>Non è stato possibile cercare la referenza %1 nel log.</translation>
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
        <translation>%1 KB di %2 KB</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Non è impostato alcun server di aggiornamento.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 non può essere scritto.</translation>
    </message>
    <message>
        <source>The download took too long.</source>
        <translation>Lo scaricamento ha richiesto troppo tempo.</translation>
    </message>
    <message>
        <source>The server&apos;s reply was too long or too slow.</source>
        <translation>La risposta del server era troppo lunga o troppo lenta.</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Lo scaricamento è stato annullato.</translation>
    </message>
    <message>
        <source>The download could not be kept whole.</source>
        <translation>Lo scaricamento non ha potuto essere conservato per intero.</translation>
    </message>
    <message>
        <source>The update server answered with the status code %1.</source>
        <translation>Il server degli aggiornamenti ha risposto con il codice di stato %1.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 non ha potuto essere scritto sul disco.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Nella cartella %1 non si può scrivere.</translation>
    </message>
    <message>
        <source>The archive cannot be unpacked.</source>
        <translation>L&apos;archivio non può essere estratto.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 non può essere scritto: il disco è pieno.</translation>
    </message>
    <message numerus="yes">
        <source>The download is larger than %n bytes.</source>
        <translation>
            <numerusform>Lo scaricamento supera il %n byte.</numerusform>
            <numerusform>Lo scaricamento supera i %n byte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</source>
        <translation>
            <numerusform>Il file abbeys.mdb dell&apos;archivio supera il limite consentito per un aggiornamento (%1 MB, e al massimo %n volta la sua dimensione compressa).</numerusform>
            <numerusform>Il file abbeys.mdb dell&apos;archivio supera il limite consentito per un aggiornamento (%1 MB, e al massimo %n volte la sua dimensione compressa).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>non è un file normale</translation>
    </message>
    <message>
        <source>it gives nothing to read without waiting</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>non dà nulla da leggere senza attendere</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>è più grande di %1 MB</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>non c&apos;è memoria sufficiente per leggerlo</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>il file è cambiato mentre veniva letto</translation>
    </message>
</context>
<context>
    <name>SendMailCompose</name>
    <message>
        <source>The mail was not sent: the session ended without an answer.</source>
        <translation>L&apos;email non è stata inviata: la sessione è terminata senza risposta.</translation>
    </message>
    <message>
        <source>Overflow: the attachments are too large for one mail.</source>
        <translation>Overflow: gli allegati sono troppo grandi per una sola email.</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Indirizzo e-mail del mittente mancante o non valido</translation>
    </message>
    <message>
        <source>Sending HTML requires MIME encoding</source>
        <translation>L&apos;invio in HTML richiede la codifica MIME</translation>
    </message>
    <message>
        <source>No Recipient E-mail Address Specified</source>
        <translation>Nessun indirizzo e-mail del destinatario indicato</translation>
    </message>
    <message>
        <source>Too many recipients</source>
        <translation>Troppi destinatari</translation>
    </message>
    <message>
        <source>The name of the attachment %1 holds characters that a uuencoded mail cannot carry; send it with MIME encoding or rename the file.</source>
        <translation>Il nome dell&apos;allegato %1 contiene caratteri che una mail uuencode non può trasportare; inviarla con la codifica MIME o rinominare il file.</translation>
    </message>
    <message>
        <source>Socket not Open</source>
        <translation>Connessione non aperta</translation>
    </message>
    <message>
        <source>The file %1 cannot be attached: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Il file %1 non può essere allegato: %2</translation>
    </message>
    <message>
        <source>its size says it is empty, yet it gives bytes when read, as a file that the system makes while it is read does</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>la sua dimensione dice che è vuoto, eppure letto dà dei byte, come un file che il sistema crea mentre viene letto</translation>
    </message>
    <message>
        <source>the file changed while it was sent</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>il file è cambiato mentre veniva inviato</translation>
    </message>
</context>
<context>
    <name>SendMailSession</name>
    <message>
        <source>Timeout occurred: The SMTP Host did not respond to the request</source>
        <translation>Tempo scaduto: il server SMTP non ha risposto alla richiesta</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nome del server POP3 non valido o mancante</translation>
    </message>
    <message>
        <source>The POP3 server did not accept the login (no &quot;+OK&quot; to the password), so the mail was not sent.</source>
        <translation>Il server POP3 non ha accettato l&apos;accesso (nessun &quot;+OK&quot; alla password), quindi l&apos;email non è stata inviata.</translation>
    </message>
    <message>
        <source>The mail server closed the connection.</source>
        <translation>Il server di posta ha chiuso la connessione.</translation>
    </message>
    <message>
        <source>The connection to the mail server could not be opened.</source>
        <translation>Non è stato possibile aprire la connessione al server di posta.</translation>
    </message>
    <message>
        <source>The mail server did not accept the connection.</source>
        <translation>Il server di posta non ha accettato la connessione.</translation>
    </message>
    <message>
        <source>The mail server did not accept this program&apos;s greeting (HELO or EHLO).</source>
        <translation>Il server di posta non ha accettato il saluto di questo programma (HELO o EHLO).</translation>
    </message>
    <message>
        <source>The mail server did not start the encryption (STARTTLS).</source>
        <translation>Il server di posta non ha avviato la cifratura (STARTTLS).</translation>
    </message>
    <message>
        <source>The mail server did not accept the login.</source>
        <translation>Il server di posta non ha accettato l&apos;accesso.</translation>
    </message>
    <message>
        <source>The mail server did not accept the sender address %1.</source>
        <translation>Il server di posta non ha accettato l&apos;indirizzo del mittente %1.</translation>
    </message>
    <message>
        <source>The mail server did not accept the recipient %1.</source>
        <translation>Il server di posta non ha accettato il destinatario %1.</translation>
    </message>
    <message>
        <source>The mail server did not take the message (DATA).</source>
        <translation>Il server di posta non ha preso in carico il messaggio (DATA).</translation>
    </message>
    <message>
        <source>The mail server did not accept the message.</source>
        <translation>Il server di posta non ha accettato il messaggio.</translation>
    </message>
    <message>
        <source>The mail server sent a reply to no command of this program, so the mail was stopped.</source>
        <translation>Il server di posta ha inviato una risposta che non corrisponde a nessun comando di questo programma, quindi l&apos;email è stata fermata.</translation>
    </message>
    <message>
        <source>The mail sender has no connection to send through.</source>
        <translation>Il programma di invio della posta non ha una connessione da usare.</translation>
    </message>
    <message>
        <source>The user name or the password holds a line break or a NUL character.</source>
        <translation>Il nome utente o la password contiene un a capo o un carattere NUL.</translation>
    </message>
    <message>
        <source>The mail server offers no encryption (STARTTLS), so the login was not sent.</source>
        <translation>Il server di posta non offre cifratura (STARTTLS), quindi l&apos;accesso non è stato inviato.</translation>
    </message>
    <message>
        <source>Host Login Failed!</source>
        <translation>Accesso al server non riuscito!</translation>
    </message>
    <message>
        <source>The mail server answered with a POP3 reply, so the mail was stopped.</source>
        <translation>Il server di posta ha risposto con una risposta POP3, quindi l&apos;email è stata fermata.</translation>
    </message>
    <message>
        <source>The mail server asked for a login where this program had not offered one, so the mail was stopped and no user name or password was sent.</source>
        <translation>Il server di posta ha chiesto un accesso che questo programma non aveva offerto, quindi l&apos;invio è stato fermato e non sono stati inviati né nome utente né password.</translation>
    </message>
    <message>
        <source>The POP3 server offers no encryption (STLS), so the login was not sent.</source>
        <translation>Il server POP3 non offre cifratura (STLS), quindi l&apos;accesso non è stato inviato.</translation>
    </message>
    <message>
        <source>The rest of the server&apos;s answer is not shown, since it answers the user name or the password.</source>
        <translation>Il resto della risposta del server non è mostrato, poiché risponde al nome utente o alla password.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written.</source>
        <translation>Il file delle impostazioni &quot;%1&quot; non può essere scritto.</translation>
    </message>
    <message>
        <source>The settings of &quot;%1&quot; in &quot;%2&quot; are damaged.</source>
        <translation>Le impostazioni di &quot;%1&quot; in &quot;%2&quot; sono danneggiate.</translation>
    </message>
    <message>
        <source>A setting needs a name.</source>
        <translation>Un&apos;impostazione richiede un nome.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop&apos;s opener %2 is not installed.</source>
        <translation>&quot;%1&quot; non può essere aperto: il programma di apertura del desktop %2 non è installato.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2 did not start.</source>
        <translation>&quot;%1&quot; non può essere aperto: %2 non si è avviato.</translation>
    </message>
    <message>
        <source>%1 found no program that opens &quot;%2&quot; (exit code %3).</source>
        <translation>%1 non ha trovato alcun programma che apra &quot;%2&quot; (codice di uscita %3).</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>Il documento &quot;%1&quot; non esiste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web link (http or https).</source>
        <translation>&quot;%1&quot; non è un collegamento web (http o https).</translation>
    </message>
    <message>
        <source>The text file &quot;%1&quot; does not exist.</source>
        <translation>Il file di testo &quot;%1&quot; non esiste.</translation>
    </message>
</context>
<context>
    <name>ShowWrittenFile</name>
    <message>
        <source>No program opened the file. It has been saved as:</source>
        <translation>Nessun programma ha aperto il file. È stato salvato come:</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The user&apos;s runtime folder could not be found.</source>
        <translation>La cartella di esecuzione dell&apos;utente non è stata trovata.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created: permission denied.</source>
        <translation>Il file di blocco %1 non può essere creato: permesso negato.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created.</source>
        <translation>Il file di blocco %1 non può essere creato.</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>The sound %1 was not played: there is no sound output.</source>
        <translation>Il suono %1 non è stato riprodotto: non c&apos;è un&apos;uscita audio.</translation>
    </message>
    <message>
        <source>The sound %1 did not finish within %2 ms.</source>
        <translation>Il suono %1 non è terminato entro %2 ms.</translation>
    </message>
    <message>
        <source>The sound %1 could not be played.</source>
        <translation>Il suono %1 non ha potuto essere riprodotto.</translation>
    </message>
</context>
<context>
    <name>SpotListModel</name>
    <message>
        <source>Spots: %1</source>
        <translation>Spot: %1</translation>
    </message>
    <message numerus="yes">
        <source>Spots: %1, the newest; %n older ones were dropped (the list keeps %2)</source>
        <extracomment>%1 is how many spots the list shows, %2 how many it keeps at most.</extracomment>
        <translation>
            <numerusform>Spot: %1, i più recenti; %n più vecchio è stato scartato (l&apos;elenco ne tiene %2)</numerusform>
            <numerusform>Spot: %1, i più recenti; %n più vecchi sono stati scartati (l&apos;elenco ne tiene %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Checking %1 in full before it is used: the file is not as this program left it at its last close (restored, put there by hand, written by another program, or the program did not end normally). A large log takes some minutes.</source>
        <translation>Controllo completo di %1 prima di usarlo: il file non è come questo programma lo ha lasciato all&apos;ultima chiusura (ripristinato, copiato a mano, scritto da un altro programma, oppure il programma non è terminato normalmente). Un registro grande richiede alcuni minuti.</translation>
    </message>
</context>
<context>
    <name>SwlEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <translation>Il QSO non è stato salvato: %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossibile scrivere &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TheirWords</name>
    <message>
        <source>%1 reports: %2</source>
        <extracomment>%1 is the engine (the database engine, the print service), %2 its own English words.</extracomment>
        <translation>%1 segnala: %2</translation>
    </message>
    <message>
        <source>The operating system reports: %1</source>
        <extracomment>%1 is the operating system&apos;s own words, in the system&apos;s language.</extracomment>
        <translation>Il sistema operativo segnala: %1</translation>
    </message>
</context>
<context>
    <name>Transaction</name>
    <message>
        <source>The transaction is not active</source>
        <translation>La transazione non è attiva</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; was closed during the transaction; its work was rolled back</source>
        <translation>Il database &quot;%1&quot; è stato chiuso durante la transazione; il suo lavoro è stato annullato</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; rolled the transaction back</source>
        <translation>Il database &quot;%1&quot; ha annullato la transazione</translation>
    </message>
</context>
<context>
    <name>TypedTextRules</name>
    <message numerus="yes">
        <source>A call in this box holds at most %n characters.</source>
        <translation>
            <numerusform>Un nominativo in questa casella ha al massimo %n carattere.</numerusform>
            <numerusform>Un nominativo in questa casella ha al massimo %n caratteri.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpgradeDatabaseSchema</name>
    <message>
        <source>The log database has no table %1</source>
        <translation>Il database dei log non ha la tabella %1</translation>
    </message>
</context>
<context>
    <name>WavInfo</name>
    <message>
        <source>The sound file %1 does not exist.</source>
        <translation>Il file audio %1 non esiste.</translation>
    </message>
    <message>
        <source>The sound file %1 cannot be opened: %2</source>
        <translation>Il file audio %1 non può essere aperto: %2</translation>
    </message>
    <message>
        <source>The sound file %1 is not a usable WAV file: %2</source>
        <translation>Il file audio %1 non è un file WAV utilizzabile: %2</translation>
    </message>
    <message>
        <source>the file is shorter than a RIFF header</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il file è più corto di un&apos;intestazione RIFF</translation>
    </message>
    <message>
        <source>it is not a RIFF WAVE file</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>non è un file RIFF WAVE</translation>
    </message>
    <message>
        <source>cannot seek to offset %1</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>impossibile posizionarsi all&apos;offset %1</translation>
    </message>
    <message>
        <source>the format chunk is too short</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il blocco del formato è troppo corto</translation>
    </message>
    <message>
        <source>the format chunk is cut off</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il blocco del formato è troncato</translation>
    </message>
    <message>
        <source>the format chunk gives no playing rate</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il blocco del formato non indica la frequenza di riproduzione</translation>
    </message>
    <message>
        <source>it has no format chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>non ha un blocco del formato</translation>
    </message>
    <message>
        <source>it has no data chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>non ha un blocco dei dati</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>The workbook %1 could not be started.</source>
        <translation>Non è stato possibile iniziare la cartella di lavoro %1.</translation>
    </message>
    <message>
        <source>The workbook %1 is already written.</source>
        <translation>La cartella di lavoro %1 è già stata scritta.</translation>
    </message>
    <message>
        <source>The workbook has no sheet to write into.</source>
        <translation>La cartella di lavoro non ha un foglio in cui scrivere.</translation>
    </message>
    <message>
        <source>Row %1, column %2 lies outside a sheet.</source>
        <translation>La riga %1, colonna %2 è fuori da un foglio.</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; could not be added.</source>
        <translation>Il foglio &quot;%1&quot; non ha potuto essere aggiunto.</translation>
    </message>
    <message>
        <source>Row %1, column %2: not a valid date.</source>
        <translation>Riga %1, colonna %2: non è una data valida.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be written: %2</source>
        <translation>La cartella di lavoro %1 non è stata scritta: %2</translation>
    </message>
</context>
<context>
    <name>WorkbookCells</name>
    <message>
        <source>The sheet holds more text than can be read.</source>
        <translation>Il foglio contiene più testo di quanto se ne possa leggere.</translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</source>
        <translation>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, le celle %3 contengono testi più lunghi di %n carattere, più di quanto contenga una cella di un foglio di calcolo. Accorciarli in un foglio di calcolo, salvare di nuovo il file e scegliere quel file.</numerusform>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, le celle %3 contengono testi più lunghi di %n caratteri, più di quanto contenga una cella di un foglio di calcolo. Accorciarli in un foglio di calcolo, salvare di nuovo il file e scegliere quel file.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookFormulas</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</source>
        <translation>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, %n cella contiene una formula il cui risultato il file non contiene, perché il programma che l&apos;ha salvato non l&apos;ha calcolato (%3). Aprire il file in un foglio di calcolo, lasciargli calcolare le formule, salvarlo di nuovo e scegliere quel file.</numerusform>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, %n celle contengono formule i cui risultati il file non contiene, perché il programma che l&apos;ha salvato non li ha calcolati (%3). Aprire il file in un foglio di calcolo, lasciargli calcolare le formule, salvarlo di nuovo e scegliere quel file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</source>
        <translation>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, %n cella contiene una formula il cui risultato memorizzato non è il suo valore, perché il programma che ha salvato il file non l&apos;ha calcolato (%3). Aprire il file in un foglio di calcolo, salvarlo come cartella di lavoro .xlsx e scegliere quel file.</numerusform>
            <numerusform>La cartella di lavoro %1 non può essere letta così com&apos;è: nel foglio &quot;%2&quot;, %n celle contengono formule i cui risultati memorizzati non sono i loro valori, perché il programma che ha salvato il file non li ha calcolati (%3). Aprire il file in un foglio di calcolo, salvarlo come cartella di lavoro .xlsx e scegliere quel file.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookPackage</name>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>La cartella di lavoro non contiene alcun foglio.</translation>
    </message>
    <message>
        <source>The first sheet of the workbook cannot be found.</source>
        <translation>Il primo foglio della cartella di lavoro non si trova.</translation>
    </message>
    <message>
        <source>The workbook lacks its part %1.</source>
        <translation>Alla cartella di lavoro manca la sua parte %1.</translation>
    </message>
    <message>
        <source>The part %1 of the workbook is damaged (%2).</source>
        <translation>La parte %1 della cartella di lavoro è danneggiata (%2).</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>il file è cambiato mentre veniva letto</translation>
    </message>
    <message>
        <source>a relationship holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una relazione contiene un attributo danneggiato</translation>
    </message>
    <message>
        <source>a tag of the workbook holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>un tag della cartella di lavoro contiene un attributo danneggiato</translation>
    </message>
</context>
<context>
    <name>WorkbookParts</name>
    <message>
        <source>a document type declaration is not allowed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una dichiarazione del tipo di documento non è ammessa</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be opened: %2</source>
        <translation>La cartella di lavoro %1 non può essere aperta: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a workbook.</source>
        <translation>Il file %1 non è una cartella di lavoro.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be read: there is not enough memory for it.</source>
        <translation>La cartella di lavoro %1 non può essere letta: la memoria non basta.</translation>
    </message>
</context>
<context>
    <name>WorkbookSharedStrings</name>
    <message>
        <source>a shared string holds an unknown entity</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>una stringa condivisa contiene un&apos;entità sconosciuta</translation>
    </message>
    <message>
        <source>a style holds a damaged attribute</source>
        <extracomment>Why a workbook&apos;s styles cannot be read.</extracomment>
        <translation>uno stile contiene un attributo danneggiato</translation>
    </message>
    <message numerus="yes">
        <source>a shared string is longer than %n characters</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>
            <numerusform>una stringa condivisa è più lunga di %n carattere</numerusform>
            <numerusform>una stringa condivisa è più lunga di %n caratteri</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSheet</name>
    <message>
        <source>The sheet names a row outside a sheet.</source>
        <translation>Il foglio indica una riga fuori da un foglio.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged row tag after row %1.</source>
        <translation>Il foglio contiene un tag di riga danneggiato dopo la riga %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged value in row %1, column %2.</source>
        <translation>Il foglio contiene un valore danneggiato alla riga %1, colonna %2.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged column tag.</source>
        <translation>Il foglio contiene un tag di colonna danneggiato.</translation>
    </message>
    <message>
        <source>The sheet holds the bad cell reference %1.</source>
        <translation>Il foglio contiene il riferimento di cella errato %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged cell tag after row %1.</source>
        <translation>Il foglio contiene un tag di cella danneggiato dopo la riga %1.</translation>
    </message>
    <message>
        <source>The sheet names a cell outside a sheet.</source>
        <translation>Il foglio indica una cella fuori da un foglio.</translation>
    </message>
    <message numerus="yes">
        <source>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</source>
        <translation>
            <numerusform>Il foglio contiene un valore danneggiato alla riga %1, colonna %2: è più lungo di %n carattere.</numerusform>
            <numerusform>Il foglio contiene un valore danneggiato alla riga %1, colonna %2: è più lungo di %n caratteri.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookXmlScanner</name>
    <message>
        <source>it ends inside a tag</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>finisce dentro un tag</translation>
    </message>
    <message>
        <source>it ends before its elements are closed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>finisce prima che i suoi elementi siano chiusi</translation>
    </message>
    <message>
        <source>a tag runs on for more than %1 MB without an end</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>un tag prosegue per più di %1 MB senza chiudersi</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>un tag non ha nome</translation>
    </message>
</context>
<context>
    <name>WorkedCallFinder</name>
    <message>
        <source>The log database is not open.</source>
        <translation>Il database dei log non è aperto.</translation>
    </message>
</context>
<context>
    <name>XlsReaderClient</name>
    <message>
        <source>The program&apos;s reader of .xls workbooks could not be started: %1</source>
        <translation>Non è stato possibile avviare il lettore di cartelle di lavoro .xls del programma: %1</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro %1: il file è danneggiato o non è una vera cartella di lavoro .xls.</translation>
    </message>
    <message>
        <source>The file %1 is not an .xls workbook.</source>
        <translation>Il file %1 non è una cartella di lavoro .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 is protected by a password.</source>
        <translation>La cartella di lavoro %1 è protetta da una password.</translation>
    </message>
    <message>
        <source>The workbook %1 holds no sheet.</source>
        <translation>La cartella di lavoro %1 non contiene alcun foglio.</translation>
    </message>
    <message>
        <source>The workbook %1 is damaged: it cannot be read as an .xls workbook.</source>
        <translation>La cartella di lavoro %1 è danneggiata: non può essere letta come cartella di lavoro .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reading took more processor time than a file of its size may take.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro %1: la lettura ha richiesto più tempo di processore di quanto ne spetti a un file di queste dimensioni.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossibile leggere &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>il file è cambiato mentre veniva letto</translation>
    </message>
    <message>
        <source>The program&apos;s reader of .xls workbooks (kestrelog-xlsreader) is missing from its folder.</source>
        <translation>Il lettore di cartelle di lavoro .xls del programma (kestrelog-xlsreader) manca dalla sua cartella.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reader stopped responding.</source>
        <translation>Non è stato possibile leggere la cartella di lavoro %1: il suo lettore ha smesso di rispondere.</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Il file %1 non può essere aperto: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a zip archive.</source>
        <translation>Il file %1 non è un archivio zip.</translation>
    </message>
    <message>
        <source>The archive %1 is split over several disks.</source>
        <translation>L&apos;archivio %1 è suddiviso su più dischi.</translation>
    </message>
    <message>
        <source>The archive %1 is truncated or damaged.</source>
        <translation>L&apos;archivio %1 è troncato o danneggiato.</translation>
    </message>
    <message>
        <source>The archive %1 cannot be read.</source>
        <translation>L&apos;archivio %1 non può essere letto.</translation>
    </message>
    <message>
        <source>The central directory of %1 is damaged.</source>
        <translation>La directory centrale di %1 è danneggiata.</translation>
    </message>
    <message>
        <source>The entry %1 has no valid local header.</source>
        <translation>La voce %1 non ha un&apos;intestazione locale valida.</translation>
    </message>
    <message>
        <source>The entry %1 is truncated.</source>
        <translation>La voce %1 è troncata.</translation>
    </message>
    <message>
        <source>No archive is open.</source>
        <translation>Nessun archivio è aperto.</translation>
    </message>
    <message>
        <source>The entry %1 is encrypted.</source>
        <translation>La voce %1 è cifrata.</translation>
    </message>
    <message>
        <source>The compression method of %1 is not supported.</source>
        <translation>Il metodo di compressione di %1 non è supportato.</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>La voce %1 supera il limite di %2 MB.</translation>
    </message>
    <message>
        <source>The entry %1 is damaged.</source>
        <translation>La voce %1 è danneggiata.</translation>
    </message>
    <message>
        <source>The entry %1 could not be written.</source>
        <translation>La voce %1 non ha potuto essere scritta.</translation>
    </message>
    <message>
        <source>The archive holds no such entry.</source>
        <translation>L&apos;archivio non contiene una voce simile.</translation>
    </message>
    <message numerus="yes">
        <source>The archive %1 holds more than %n entries.</source>
        <translation>
            <numerusform>L&apos;archivio %1 contiene più di %n voce.</numerusform>
            <numerusform>L&apos;archivio %1 contiene più di %n voci.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it would expand more than %n times.</source>
        <translation>
            <numerusform>La voce %1 supera il limite: si espanderebbe più di %n volta.</numerusform>
            <numerusform>La voce %1 supera il limite: si espanderebbe più di %n volte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</source>
        <translation>
            <numerusform>La voce %1 supera il limite: si espande oltre il %n byte dichiarato dall&apos;archivio.</numerusform>
            <numerusform>La voce %1 supera il limite: si espande oltre i %n byte dichiarati dall&apos;archivio.</numerusform>
        </translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit: it expands past the %2 MB that the archive states.</source>
        <translation>La voce %1 supera il limite: si espande oltre i %2 MB dichiarati dall&apos;archivio.</translation>
    </message>
</context>
<context>
    <name>ZipExtractionClass</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Nella cartella %1 non si può scrivere.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Il file %1 non può essere scritto.</translation>
    </message>
    <message>
        <source>Zlib is not installed</source>
        <translation>Zlib non è installata</translation>
    </message>
    <message>
        <source>The file %1 doesn&apos;t exist</source>
        <translation>Il file %1 non esiste</translation>
    </message>
    <message>
        <source>The file %1 is not a Zip file</source>
        <translation>Il file %1 non è un file Zip</translation>
    </message>
    <message>
        <source>The compression Method for %1 is unsupported</source>
        <translation>Il metodo di compressione di %1 non è supportato</translation>
    </message>
    <message>
        <source>Data checksum error in %1</source>
        <translation>Errore nella somma di controllo dei dati in %1</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole.</source>
        <translation>Il file %1 non è stato scritto per intero.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the file %1</source>
        <translation>Impossibile rimuovere il file %1</translation>
    </message>
    <message>
        <source>There is no Zip File Open</source>
        <translation>Non c&apos;è alcun file Zip aperto</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1</source>
        <translation>Impossibile creare la cartella %1</translation>
    </message>
    <message>
        <source>The name %1 leaves the folder %2</source>
        <translation>Il nome %1 esce dalla cartella %2</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1 for the entry %2</source>
        <translation>Impossibile creare la cartella %1 per la voce %2</translation>
    </message>
    <message>
        <source>The file %1 already exists</source>
        <translation>Il file %1 esiste già</translation>
    </message>
    <message>
        <source>The archive holds no %1</source>
        <translation>L&apos;archivio non contiene %1</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>La voce %1 supera il limite di %2 MB.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole: the disk is full.</source>
        <translation>Il file %1 non è stato scritto per intero: il disco è pieno.</translation>
    </message>
</context>
<context>
    <name>clsSendMail</name>
    <message>
        <source>Invalid Bcc: Recipient E-mail Address</source>
        <translation>Indirizzo e-mail del destinatario in Ccn: non valido</translation>
    </message>
    <message>
        <source>Invalid Cc: Recipient E-mail Address</source>
        <translation>Indirizzo e-mail del destinatario in Cc: non valido</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Indirizzo e-mail del mittente mancante o non valido</translation>
    </message>
    <message>
        <source>Missing or Invalid Recipient E-mail Address</source>
        <translation>Indirizzo e-mail del destinatario mancante o non valido</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nome del server POP3 non valido o mancante</translation>
    </message>
    <message>
        <source>Invalid or Missing SMTP Host Name</source>
        <translation>Nome del server SMTP non valido o mancante</translation>
    </message>
    <message>
        <source>Invalid Remote Port</source>
        <translation>Porta remota non valida</translation>
    </message>
    <message>
        <source>The file you tried to attach does not exist</source>
        <translation>Il file che si è cercato di allegare non esiste</translation>
    </message>
    <message>
        <source>A Cc: display name must not hold a line break or a NUL character.</source>
        <translation>Un nome visualizzato in Cc: non deve contenere un a capo o un carattere NUL.</translation>
    </message>
    <message>
        <source>The sender&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Il nome visualizzato del mittente non deve contenere un a capo o un carattere NUL.</translation>
    </message>
    <message>
        <source>A recipient&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Il nome visualizzato di un destinatario non deve contenere un a capo o un carattere NUL.</translation>
    </message>
    <message>
        <source>The reply-to address must not hold a line break or a NUL character.</source>
        <translation>L&apos;indirizzo di risposta non deve contenere un a capo o un carattere NUL.</translation>
    </message>
    <message>
        <source>The subject must not hold a line break or a NUL character.</source>
        <translation>L&apos;oggetto non deve contenere un a capo o un carattere NUL.</translation>
    </message>
</context>
</TS>
