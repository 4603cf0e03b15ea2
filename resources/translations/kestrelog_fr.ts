<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ActivationChooser</name>
    <message>
        <source>The database is not open.</source>
        <translation>La base de données n&apos;est pas ouverte.</translation>
    </message>
</context>
<context>
    <name>ActivationEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Le QSO n&apos;a pas été enregistré : %1</translation>
    </message>
</context>
<context>
    <name>ActivationPrintedLog</name>
    <message>
        <source>The activation gives no file name.</source>
        <translation>L&apos;activation ne donne pas de nom de fichier.</translation>
    </message>
</context>
<context>
    <name>AdifExport</name>
    <message>
        <source>No ADIF file was written: the activation has no log name.</source>
        <translation>Aucun fichier ADIF n&apos;a été écrit : l&apos;activation n&apos;a pas de nom de journal.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the operator profile has no call sign.</source>
        <translation>Aucun fichier ADIF n&apos;a été écrit : le profil de l&apos;opérateur n&apos;a pas d&apos;indicatif.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the log is not open.</source>
        <translation>Aucun fichier ADIF n&apos;a été écrit : le journal n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>The ADIF file was not saved.<byte value="xd"/>%1</source>
        <translation>Le fichier ADIF n&apos;a pas été enregistré.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>No ADIF file was written: &quot;%1&quot; is no kind of log.</source>
        <translation>Aucun fichier ADIF n&apos;a été écrit : &quot;%1&quot; n&apos;est pas un type de journal.</translation>
    </message>
    <message numerus="yes">
        <source>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n valeur contenait des caractères que ce fichier ne peut pas contenir ; elle a été écrite avec « ? » à leur place.</numerusform>
            <numerusform>%n valeurs contenaient des caractères que ce fichier ne peut pas contenir ; elles ont été écrites avec « ? » à leur place.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifImport</name>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Le journal ne peut pas être ouvert : %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.</source>
        <translation>« %1 » n&apos;est pas un fichier ADIF : il ne contient ni en-tête ni champ ADIF. Rien n&apos;a été importé.</translation>
    </message>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n enregistrement non sauvegardé</numerusform>
            <numerusform>%n enregistrements non sauvegardés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them could not be written</source>
        <extracomment>%n is how many of the records not stored could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n d&apos;entre eux n&apos;a pas pu être écrit</numerusform>
            <numerusform>%n d&apos;entre eux n&apos;ont pas pu être écrits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n enregistrement refusé : une valeur contient un octet NUL</numerusform>
            <numerusform>%n enregistrements refusés : une valeur contient un octet NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifReader</name>
    <message>
        <source>the file is larger than 2 GB</source>
        <translation>le fichier dépasse 2 Go</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>la mémoire ne suffit pas pour le lire</translation>
    </message>
</context>
<context>
    <name>AdifWriter</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire &quot;%1&quot; : %2</translation>
    </message>
</context>
<context>
    <name>AnteprimaFrm</name>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
</context>
<context>
    <name>Callbook</name>
    <message>
        <source>The callbook &quot;%1&quot; is damaged and was not read.</source>
        <translation>Le fichier callbook &quot;%1&quot; est endommagé et n&apos;a pas été lu.</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The credential store did not answer within %1 s when asked to %2.</source>
        <translation>Le coffre des identifiants n&apos;a pas répondu en %1 s à la demande de %2.</translation>
    </message>
    <message>
        <source>no credential store is available (%1)</source>
        <translation>aucun coffre d&apos;identifiants n&apos;est disponible (%1)</translation>
    </message>
    <message>
        <source>no details</source>
        <translation>aucun détail</translation>
    </message>
    <message>
        <source>The credential store could not %1: %2</source>
        <translation>Le coffre des identifiants n&apos;a pas pu %1 : %2</translation>
    </message>
    <message>
        <source>read the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>lire le secret enregistré</translation>
    </message>
    <message>
        <source>store the secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>enregistrer le secret</translation>
    </message>
    <message>
        <source>remove the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>supprimer le secret enregistré</translation>
    </message>
</context>
<context>
    <name>CreditFileImport</name>
    <message>
        <source>The file %1 is too large for a credit file.</source>
        <translation>Le fichier %1 est trop grand pour un fichier des crédits.</translation>
    </message>
    <message>
        <source>The credit file %1 cannot be read: %2</source>
        <translation>Le fichier des crédits %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The credit file %1 begins as Unicode text but does not read as such.</source>
        <translation>Le fichier des crédits %1 commence comme un texte Unicode mais ne se lit pas comme tel.</translation>
    </message>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>Le journal ne peut pas être ouvert : %1</translation>
    </message>
</context>
<context>
    <name>CreditFiles</name>
    <message>
        <source>The file %1 was not written:</source>
        <translation>Le fichier %1 n&apos;a pas été écrit :</translation>
    </message>
</context>
<context>
    <name>CsvText</name>
    <message>
        <source>Text after a closing quote on line %1</source>
        <translation>Texte après un guillemet fermant à la ligne %1</translation>
    </message>
    <message>
        <source>A quote inside an unquoted field on line %1</source>
        <translation>Un guillemet dans un champ sans guillemets à la ligne %1</translation>
    </message>
    <message>
        <source>The quote opened on line %1 is never closed</source>
        <translation>Le guillemet ouvert à la ligne %1 n&apos;est jamais fermé</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>No database file was given</source>
        <translation>Aucun fichier de base de données n&apos;a été indiqué</translation>
    </message>
    <message>
        <source>Cannot open the database &quot;%1&quot;.</source>
        <translation>Impossible d&apos;ouvrir la base de données &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No database has been opened</source>
        <translation>Aucune base de données n&apos;a été ouverte</translation>
    </message>
    <message>
        <source>A script failed on the database &quot;%1&quot;.</source>
        <translation>Un script a échoué sur la base de données &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A lookup failed</source>
        <translation>Une recherche a échoué</translation>
    </message>
    <message>
        <source>Cannot read the columns of %1</source>
        <translation>Impossible de lire les colonnes de %1</translation>
    </message>
    <message>
        <source>Cannot prepare a statement</source>
        <translation>Impossible de préparer une instruction</translation>
    </message>
    <message>
        <source>The statement is empty</source>
        <translation>L&apos;instruction est vide</translation>
    </message>
    <message>
        <source>Only one statement can run per call</source>
        <translation>Une seule instruction peut s&apos;exécuter par appel</translation>
    </message>
    <message>
        <source>Parameter %1 (%2) cannot be bound</source>
        <translation>Le paramètre %1 (%2) ne peut pas être lié</translation>
    </message>
    <message>
        <source>Parameter %1 cannot be bound</source>
        <translation>Le paramètre %1 ne peut pas être lié</translation>
    </message>
    <message>
        <source>A statement failed</source>
        <translation>Une instruction a échoué</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is not open</source>
        <translation>La base de données &quot;%1&quot; n&apos;est pas ouverte</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;.</source>
        <translation>%1 sur la base de données &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A table has used the last number it can give a new row: the disk is not full, but that table takes no more rows.</source>
        <translation>Une table a utilisé le dernier numéro qu&apos;elle peut donner à une nouvelle ligne : le disque n&apos;est pas plein, mais cette table n&apos;accepte plus de lignes.</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;: another program holds its lock.</source>
        <translation>%1 sur la base de données &quot;%2&quot; : un autre programme détient son verrou.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is waiting for another program&apos;s lock</source>
        <translation>La base de données &quot;%1&quot; attend le verrou d&apos;un autre programme</translation>
    </message>
    <message>
        <source>Cannot check the file</source>
        <translation>Impossible de vérifier le fichier</translation>
    </message>
    <message>
        <source>The count of a query read in stages gave no single row</source>
        <translation>Le comptage d&apos;une requête lue par étapes n&apos;a pas donné une seule ligne</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is being checked</source>
        <translation>La base de données &quot;%1&quot; est en cours de vérification</translation>
    </message>
    <message>
        <source>Its schema holds a statement longer than %1 KB, and the program&apos;s are a kilobyte or two, so it is not opened.</source>
        <translation>Son schéma contient une instruction de plus de %1 Ko, alors que celles du programme font un ou deux kilo-octets ; il n&apos;est donc pas ouvert.</translation>
    </message>
    <message numerus="yes">
        <source>The statement takes %n parameters, %1 were given</source>
        <translation>
            <numerusform>L&apos;instruction attend %n paramètre, %1 ont été donnés</numerusform>
            <numerusform>L&apos;instruction attend %n paramètres, %1 ont été donnés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseBackup</name>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>%1 cannot be copied.</source>
        <translation>%1 ne peut pas être copié.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 n&apos;a pas pu être écrit en entier.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not opened as a database.</source>
        <translation>« %1 » n&apos;est pas un fichier ordinaire : il n&apos;est pas ouvert comme base de données.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty (0 bytes): it holds no database.</source>
        <translation>Le fichier &quot;%1&quot; est vide (0 octet) : il ne contient aucune base de données.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no tables: it is not this program&apos;s database.</source>
        <translation>Le fichier &quot;%1&quot; ne contient aucune table : ce n&apos;est pas une base de données de ce programme.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Le fichier de la base de données est endommagé ; restaurez-le à partir d&apos;une sauvegarde.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a reference database can be (%3 MB), so it is not used.</source>
        <translation>%1 fait %2 Mo, plus qu&apos;une base des références ne peut faire (%3 Mo) : elle n&apos;est pas utilisée.</translation>
    </message>
</context>
<context>
    <name>DatabaseFailureText</name>
    <message>
        <source>The database is read-only.</source>
        <translation>La base de données est en lecture seule.</translation>
    </message>
    <message>
        <source>The database is locked by another program.</source>
        <translation>La base de données est verrouillée par un autre programme.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>The database file could not be read or written.</source>
        <translation>Le fichier de la base de données n&apos;a pas pu être lu ou écrit.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>Le fichier de la base de données est endommagé ; restaurez-le à partir d&apos;une sauvegarde.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>La base de données n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The import was stopped and nothing of it was stored.</source>
        <translation>L&apos;importation a été interrompue et rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The database engine finds the file damaged, so it is not used.</source>
        <translation>Le moteur de base de données trouve le fichier endommagé : il n&apos;est donc pas utilisé.</translation>
    </message>
</context>
<context>
    <name>DatabaseLayout</name>
    <message>
        <source>The program&apos;s own database layout cannot be read.</source>
        <translation>La structure des bases de données du programme ne peut pas être lue.</translation>
    </message>
    <message>
        <source>It holds the virtual table &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Elle contient la table virtuelle « %1 », et les bases de données du programme n&apos;en ont aucune.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is declared in a way the program cannot read.</source>
        <translation>La table « %1 » est déclarée d&apos;une façon que le programme ne sait pas lire.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has computed columns, which the program does not make.</source>
        <translation>La table « %1 » a des colonnes calculées, que le programme ne crée pas.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has no column &quot;%2&quot;.</source>
        <translation>La table « %1 » n&apos;a pas de colonne « %2 ».</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the column &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La table « %1 » a la colonne « %2 », que la table du programme n&apos;a pas.</translation>
    </message>
    <message>
        <source>The columns of the table &quot;%1&quot; are not in the program&apos;s order: &quot;%2&quot; stands where &quot;%3&quot; should.</source>
        <translation>Les colonnes de la table « %1 » ne sont pas dans l&apos;ordre du programme : « %2 » se trouve à la place de « %3 ».</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; has a default or a check that calls a function, which the program never takes.</source>
        <translation>La colonne « %2 » de la table « %1 » a une valeur par défaut ou une vérification qui appelle une fonction, ce que le programme n&apos;accepte jamais.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; is declared &quot;%3&quot;, where the program declares it &quot;%4&quot;.</source>
        <translation>La colonne « %2 » de la table « %1 » est déclarée « %3 », là où le programme la déclare « %4 ».</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has a check that calls a function, which the program never takes.</source>
        <translation>La table « %1 » a une vérification qui appelle une fonction, ce que le programme n&apos;accepte jamais.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the constraint &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La table « %1 » a la contrainte « %2 », que la table du programme n&apos;a pas.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lacks the constraint &quot;%2&quot; of the program&apos;s table.</source>
        <translation>Il manque à la table « %1 » la contrainte « %2 » de la table du programme.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is of another kind (%2) than the program&apos;s (%3).</source>
        <translation>La table « %1 » est d&apos;un autre type (%2) que celle du programme (%3).</translation>
    </message>
    <message>
        <source>It holds the index &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Elle contient l&apos;index « %1 », qui n&apos;est pas un index du programme.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over an expression, and the program&apos;s indexes are over columns.</source>
        <translation>L&apos;index « %1 » porte sur une expression, et les index du programme portent sur des colonnes.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over %2 of the table &quot;%3&quot;, where the program&apos;s is over %4 of &quot;%5&quot;.</source>
        <translation>L&apos;index « %1 » porte sur %2 de la table « %3 », là où celui du programme porte sur %4 de « %5 ».</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is unique, and the program&apos;s is not.</source>
        <translation>L&apos;index « %1 » est unique, et celui du programme ne l&apos;est pas.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is not unique, and the program&apos;s is.</source>
        <translation>L&apos;index « %1 » n&apos;est pas unique, et celui du programme l&apos;est.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; holds only the rows where %2, and the program&apos;s holds every row.</source>
        <translation>L&apos;index « %1 » ne contient que les lignes où %2, et celui du programme contient chaque ligne.</translation>
    </message>
    <message>
        <source>It was written by a newer build of the program (schema step %1; this build knows the steps up to %2).</source>
        <translation>Elle a été écrite par une version plus récente du programme (étape du schéma %1 ; cette version connaît les étapes jusqu&apos;à %2).</translation>
    </message>
    <message>
        <source>It says the schema step %1, which no build of the program writes.</source>
        <translation>Elle indique l&apos;étape du schéma %1, qu&apos;aucune version du programme n&apos;écrit.</translation>
    </message>
    <message>
        <source>It holds the view &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Elle contient la vue « %1 », et les bases de données du programme n&apos;en ont aucune.</translation>
    </message>
    <message>
        <source>It holds the trigger &quot;%1&quot;, which the program does not make.</source>
        <translation>Elle contient le déclencheur « %1 », que le programme ne crée pas.</translation>
    </message>
    <message>
        <source>It holds planner statistics (&quot;%1&quot;), which the program does not make.</source>
        <translation>Elle contient des statistiques du planificateur (« %1 »), que le programme ne crée pas.</translation>
    </message>
    <message>
        <source>It holds the table &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Elle contient la table « %1 », qui n&apos;est pas une table du programme.</translation>
    </message>
    <message>
        <source>It holds the object &quot;%1&quot;, which the program does not make.</source>
        <translation>Elle contient l&apos;objet « %1 », que le programme ne crée pas.</translation>
    </message>
    <message>
        <source>It has no table &quot;%1&quot;.</source>
        <translation>Elle n&apos;a pas de table « %1 ».</translation>
    </message>
    <message>
        <source>%1 is not a database of this program, so it is not used. %2</source>
        <translation>%1 n&apos;est pas une base de données de ce programme : elle n&apos;est pas utilisée. %2</translation>
    </message>
    <message>
        <source>Its schema is %1 KB long, and the program&apos;s is a few kilobytes, so it is not read.</source>
        <translation>Son schéma fait %1 Ko, alors que celui du programme ne fait que quelques kilo-octets ; il n&apos;est donc pas lu.</translation>
    </message>
</context>
<context>
    <name>DatabasePageSize</name>
    <message>
        <source>Cannot count the rows of %1</source>
        <translation>Impossible de compter les lignes de %1</translation>
    </message>
    <message>
        <source>the copy does not have %1-byte pages</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copie n&apos;a pas des pages de %1 octets</translation>
    </message>
    <message>
        <source>the copy is damaged: %1</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copie est endommagée : %1</translation>
    </message>
    <message>
        <source>the copy does not hold every row</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copie ne contient pas toutes les lignes</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>a transaction is open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>une transaction est ouverte</translation>
    </message>
    <message>
        <source>cannot keep the old file aside</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>impossible de mettre l&apos;ancien fichier de côté</translation>
    </message>
    <message>
        <source>the new file did not open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>le nouveau fichier ne s&apos;est pas ouvert</translation>
    </message>
</context>
<context>
    <name>DatabaseUpkeep</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Le dossier %1 n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>%1 fails its integrity check.</source>
        <translation>%1 échoue au contrôle d&apos;intégrité.</translation>
    </message>
    <message>
        <source>%1 holds no table %2.</source>
        <translation>%1 ne contient pas de table %2.</translation>
    </message>
    <message>
        <source>%1 could not replace %2.</source>
        <translation>%1 n&apos;a pas pu remplacer %2.</translation>
    </message>
    <message>
        <source>The old temporary file %1 cannot be removed.</source>
        <translation>L&apos;ancien fichier temporaire %1 ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not read.</source>
        <translation>« %1 » n&apos;est pas un fichier ordinaire : il n&apos;est pas lu.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a log database taken from outside may be (%3 MB), so nothing of it was copied.</source>
        <translation>%1 fait %2 Mo, plus que ne peut faire une base des journaux venue de l&apos;extérieur (%3 Mo) : rien n&apos;en a été copié.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 n&apos;a pas pu être écrit en entier.</translation>
    </message>
    <message>
        <source>%1 could not be read whole.</source>
        <translation>%1 n&apos;a pas pu être lu en entier.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 n&apos;a pas pu être écrit sur le disque.</translation>
    </message>
    <message>
        <source>%1 is shorter than %2.</source>
        <translation>%1 est plus court que %2.</translation>
    </message>
    <message>
        <source>%1 does not open: %2</source>
        <translation>%1 ne s&apos;ouvre pas : %2</translation>
    </message>
    <message>
        <source>The old file %1 cannot be removed.</source>
        <translation>L&apos;ancien fichier %1 ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The folder %1 holds no zoldb.mdb.</source>
        <translation>Le dossier %1 ne contient pas zoldb.mdb.</translation>
    </message>
    <message>
        <source>%1 is the log database itself.</source>
        <translation>%1 est la base de données des logs elle-même.</translation>
    </message>
    <message>
        <source>%1 could not be brought up to this build&apos;s layout, so it was not restored.</source>
        <translation>%1 n&apos;a pas pu être mis à jour vers la structure de cette version ; il n&apos;a donc pas été restauré.</translation>
    </message>
</context>
<context>
    <name>DbaseHeader</name>
    <message>
        <source>The dBASE file &quot;%1&quot; is damaged: %2</source>
        <translation>Le fichier dBASE &quot;%1&quot; est endommagé : %2</translation>
    </message>
    <message>
        <source>its header claims records of no length</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>son en-tête annonce des enregistrements de longueur nulle</translation>
    </message>
    <message>
        <source>its field descriptors do not end within its header</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>ses descripteurs de champs ne se terminent pas dans l&apos;en-tête</translation>
    </message>
    <message>
        <source>its header claims more records than the file can hold: %1, where there is room for %2</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name. %1 is the records claimed, %2 those the file can hold.</extracomment>
        <translation>son en-tête annonce plus d&apos;enregistrements que le fichier ne peut en contenir : %1, là où il y a de la place pour %2</translation>
    </message>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>il ne fait que %n octet</numerusform>
            <numerusform>il ne fait que %n octets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its header claims %n bytes in a file of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>son en-tête annonce %n octet dans un fichier de %1</numerusform>
            <numerusform>son en-tête annonce %n octets dans un fichier de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its fields take %n bytes of records of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>ses champs occupent %n octet d&apos;enregistrements de %1</numerusform>
            <numerusform>ses champs occupent %n octets d&apos;enregistrements de %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbaseTable</name>
    <message>
        <source>The dBASE file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier dBASE &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a dBASE table.</source>
        <translation>Le fichier &quot;%1&quot; n&apos;est pas une table dBASE.</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>le fichier a changé pendant sa lecture</translation>
    </message>
</context>
<context>
    <name>DbfConversion</name>
    <message>
        <source>The ADIF file %1 could not be written: %2</source>
        <translation>Le fichier ADIF %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>ExpeditionerImport</name>
    <message>
        <source>The log database cannot be opened.</source>
        <translation>La base de données des logs ne peut pas être ouverte.</translation>
    </message>
    <message>
        <source>The import cannot begin.</source>
        <translation>L&apos;importation ne peut pas commencer.</translation>
    </message>
    <message>
        <source>The activation could not be stored; nothing was imported.</source>
        <translation>L&apos;activation n&apos;a pas pu être enregistrée ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>A QSO could not be looked up; nothing was imported.</source>
        <translation>Un QSO n&apos;a pas pu être recherché ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>A QSO could not be stored; nothing was imported.</source>
        <translation>Un QSO n&apos;a pas pu être enregistré ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The import could not be kept; nothing was imported.</source>
        <translation>L&apos;importation n&apos;a pas pu être conservée ; rien n&apos;a été importé.</translation>
    </message>
</context>
<context>
    <name>ExportToWorkbook</name>
    <message>
        <source>There are no columns to export.</source>
        <translation>Il n&apos;y a aucune colonne à exporter.</translation>
    </message>
    <message>
        <source>The title row %1 lies outside a sheet.</source>
        <translation>La ligne de titres %1 est hors de la feuille.</translation>
    </message>
    <message>
        <source>There are no records to export.</source>
        <translation>Il n&apos;y a aucun enregistrement à exporter.</translation>
    </message>
    <message>
        <source>The field %1 is not among the records.</source>
        <translation>Le champ %1 ne figure pas dans les enregistrements.</translation>
    </message>
    <message>
        <source>There is no temporary folder for the workbook.</source>
        <translation>Il n&apos;y a pas de dossier temporaire pour le classeur.</translation>
    </message>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Pas de dossier temporaire pour le classeur : %1</translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n columns.</source>
        <translation>
            <numerusform>Une feuille contient au plus %n colonne.</numerusform>
            <numerusform>Une feuille contient au plus %n colonnes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n rows.</source>
        <translation>
            <numerusform>Une feuille contient au plus %n ligne.</numerusform>
            <numerusform>Une feuille contient au plus %n lignes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormAbbazie</name>
    <message>
        <source>The references of the region %1 could not be read from the reference database.</source>
        <translation>Les références de la région %1 n&apos;ont pas pu être lues dans la base des références.</translation>
    </message>
    <message>
        <source>The search for &quot;%1&quot; could not be run on the reference database.</source>
        <translation>La recherche de « %1 » n&apos;a pas pu être faite dans la base des références.</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>References</source>
        <translation>Références</translation>
    </message>
</context>
<context>
    <name>FormAttivatore</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Le log n&apos;a pas pu être lu :</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Le journal imprimé n&apos;a pas pu être écrit :<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Date du QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Heure UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO du log</translation>
    </message>
</context>
<context>
    <name>FormConversione</name>
    <message>
        <source>The file %1 cannot be read as a dBASE table.</source>
        <translation>Le fichier %1 ne peut pas être lu comme table dBASE.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the call sign is empty.</source>
        <translation>Aucun fichier ADIF n&apos;a été écrit : l&apos;indicatif est vide.</translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs written.</source>
        <translation>
            <numerusform>%n QSO écrit.</numerusform>
            <numerusform>%n QSO écrits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records without a date or a reference were left out.</source>
        <translation>
            <numerusform>%n enregistrement sans date ou sans référence a été laissé de côté.</numerusform>
            <numerusform>%n enregistrements sans date ou sans référence ont été laissés de côté.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDBasa</name>
    <message>
        <source>The log database could not be compacted; it was left as it was.</source>
        <translation>La base des journaux n&apos;a pas pu être compactée ; elle est restée telle quelle.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The download was cancelled; the reference database was left as it is.</source>
        <translation>Le téléchargement a été annulé ; la base des références est restée telle quelle.</translation>
    </message>
</context>
<context>
    <name>FormEmail</name>
    <message>
        <source>Connecting to the mail server %1 ...</source>
        <translation>Connexion au serveur de messagerie %1 ...</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>FormExp</name>
    <message>
        <source>%1 is no longer in the reference list: the log cannot be opened.</source>
        <translation>%1 n&apos;est plus dans la liste des références : le journal ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>The expeditioner&apos;s call may hold only letters, digits and &quot;/&quot;.</source>
        <translation>L&apos;indicatif de l&apos;expéditionnaire ne peut contenir que des lettres, des chiffres et « / ».</translation>
    </message>
    <message>
        <source>The activation logs cannot be read:<byte value="xd"/>%1</source>
        <translation>Les journaux des activations ne peuvent pas être lus :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The log was not deleted:<byte value="xd"/>%1</source>
        <translation>Le journal n&apos;a pas été supprimé :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The search cannot be run:<byte value="xd"/>%1</source>
        <translation>La recherche ne peut pas être lancée :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The list of QSOs was not written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>La liste des QSO n&apos;a pas été écrite :<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The list of QSOs cannot be opened:<byte value="xd"/>%1</source>
        <translation>La liste des QSO ne peut pas être ouverte :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSOs found</source>
        <translation>QSO trouvés</translation>
    </message>
</context>
<context>
    <name>FormHunter</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Le log n&apos;a pas pu être lu :</translation>
    </message>
    <message>
        <source>The call is blank: type the call of the station worked.</source>
        <translation>L&apos;indicatif est vide : tapez l&apos;indicatif de la station contactée.</translation>
    </message>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>L&apos;indicatif de l&apos;opérateur ne donne pas de nom de fichier.</translation>
    </message>
    <message>
        <source>The abbey names could not be refreshed; the log is as it was.<byte value="xd"/>%1</source>
        <translation>Les noms des abbayes n&apos;ont pas été mis à jour ; le log est resté tel quel.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Le journal imprimé n&apos;a pas pu être écrit :<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The award list could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>La liste du diplôme n&apos;a pas pu être écrite :<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Date du QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Heure UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO du log</translation>
    </message>
    <message numerus="yes">
        <source>The log refused the new abbey names of %n QSOs.</source>
        <translation>
            <numerusform>Le log a refusé le nouveau nom d&apos;abbaye de %n QSO.</numerusform>
            <numerusform>Le log a refusé les nouveaux noms d&apos;abbayes de %n QSO.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManager</name>
    <message>
        <source>The award manager is still at work: close it once the command has ended.</source>
        <translation>L&apos;Award Manager travaille encore : fermez-le une fois la commande terminée.</translation>
    </message>
    <message>
        <source>The activation list cannot be read:</source>
        <translation>La liste des activations ne peut pas être lue :</translation>
    </message>
    <message>
        <source>The master QSO table cannot be read, so the activations were not checked:</source>
        <translation>La table des QSO archivés ne peut pas être lue, les activations n&apos;ont donc pas été vérifiées :</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Le classeur n&apos;a pas pu être écrit :</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Search by %1</source>
        <translation>Rechercher par %1</translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n enregistrement refusé : une valeur contient un octet NUL</numerusform>
            <numerusform>%n enregistrements refusés : une valeur contient un octet NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManagerActivationImport</name>
    <message>
        <source>The workbook could not be read; nothing was imported.</source>
        <translation>Le classeur n&apos;a pas pu être lu ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was imported.</source>
        <translation>Le fichier ADIF n&apos;a pas pu être lu ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The reference could not be looked up; nothing was imported.</source>
        <translation>La référence n&apos;a pas pu être recherchée ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The activation list could not be read; nothing was imported.</source>
        <translation>La liste des activations n&apos;a pas pu être lue ; rien n&apos;a été importé.</translation>
    </message>
</context>
<context>
    <name>FormManagerLogCheck</name>
    <message>
        <source>The workbook could not be read; nothing was checked.</source>
        <translation>Le classeur n&apos;a pas pu être lu ; rien n&apos;a été contrôlé.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was checked.</source>
        <translation>Le fichier ADIF n&apos;a pas pu être lu ; rien n&apos;a été contrôlé.</translation>
    </message>
    <message>
        <source>A lookup could not run, so the log was not checked and no QSO was marked:</source>
        <translation>Une recherche n&apos;a pas pu s&apos;exécuter : le log n&apos;a pas été contrôlé et aucun QSO n&apos;a été marqué :</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>Le classeur n&apos;a pas pu être écrit :</translation>
    </message>
</context>
<context>
    <name>FormManagerReferenceUpdate</name>
    <message>
        <source>The workbook could not be read; the references were left as they were.</source>
        <translation>Le classeur n&apos;a pas pu être lu ; les références sont restées telles quelles.</translation>
    </message>
    <message>
        <source>The workbook holds no valid reference in its first column; the references were left as they were.</source>
        <translation>Le classeur ne contient aucune référence valable dans sa première colonne ; les références sont restées telles quelles.</translation>
    </message>
    <message>
        <source>The references could not be replaced; the old ones were kept:</source>
        <translation>Les références n&apos;ont pas pu être remplacées ; les anciennes ont été gardées :</translation>
    </message>
    <message>
        <source>The reference database could not be compacted; its references are stored:</source>
        <translation>La base des références n&apos;a pas pu être compactée ; ses références sont enregistrées :</translation>
    </message>
</context>
<context>
    <name>FormModificaqso</name>
    <message>
        <source>The UTC time &quot;%1&quot; is not valid: write the time as hh:mm, from 00:00 to 23:59.</source>
        <translation>L&apos;heure UTC &quot;%1&quot; n&apos;est pas valide : écrivez l&apos;heure sous la forme hh:mm, de 00:00 à 23:59.</translation>
    </message>
    <message>
        <source>The QSO is no longer in the log: nothing was saved.</source>
        <translation>Le QSO n&apos;est plus dans le journal : rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Le QSO n&apos;a pas été enregistré :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Date du QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Heure UTC</translation>
    </message>
</context>
<context>
    <name>FormPacket</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Le port doit être un nombre entier de 1 à 65535.</translation>
    </message>
    <message>
        <source>The settings could not be stored: %1</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>The node did not answer.</source>
        <translation>Le nœud n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>Command to the node</source>
        <translation>Commande au nœud</translation>
    </message>
    <message>
        <source>Lines from the node</source>
        <translation>Lignes du nœud</translation>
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
        <translation>La file des QSL ne peut pas être créée : %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more QSOs for the same reason)</source>
        <translation>
            <numerusform>%1 (et %n autre QSO pour la même raison)</numerusform>
            <numerusform>%1 (et %n autres QSO pour la même raison)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs could not be queued and will not be printed:</source>
        <translation>
            <numerusform>%n QSO n&apos;a pas pu être mis dans la file et ne sera pas imprimé :</numerusform>
            <numerusform>%n QSO n&apos;ont pas pu être mis dans la file et ne seront pas imprimés :</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormQsoTemp</name>
    <message>
        <source>This QSO is in the master table already; nothing was added.</source>
        <translation>Ce QSO est déjà dans la table générale ; rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>Le QSO n&apos;a pas été enregistré :<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>FormRules</name>
    <message>
        <source>Text of the rules</source>
        <translation>Texte du règlement</translation>
    </message>
    <message>
        <source>The rules document %1 cannot be read: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Le document du règlement %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>there is not enough memory to show it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>la mémoire ne suffit pas pour l&apos;afficher</translation>
    </message>
    <message>
        <source>it is not a rich-text document</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>ce n&apos;est pas un document au format RTF</translation>
    </message>
</context>
<context>
    <name>FormSwl</name>
    <message>
        <source>The log could not be read:</source>
        <translation>Le log n&apos;a pas pu être lu :</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>Le journal imprimé n&apos;a pas pu être écrit :<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Date du QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Heure UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO du log</translation>
    </message>
</context>
<context>
    <name>FormUser</name>
    <message>
        <source>unknown</source>
        <extracomment>The password box&apos;s placeholder when the stored password could not be read.</extracomment>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>The credential store could not be read at start-up. Leave the box empty to keep the stored password, or type it again.</source>
        <translation>Le magasin d&apos;identifiants n&apos;a pas pu être lu au démarrage. Laissez la case vide pour garder le mot de passe enregistré, ou tapez-le de nouveau.</translation>
    </message>
    <message>
        <source>The profile was stored, but the language could not be kept for the next start.</source>
        <translation>Le profil a été enregistré, mais la langue n&apos;a pas pu être gardée pour le prochain démarrage.</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Callbook file</source>
        <translation>Fichier du callbook</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>The program cannot open its databases in %1:</source>
        <translation>Le programme ne peut pas ouvrir ses bases de données dans %1 :</translation>
    </message>
    <message>
        <source>The program ends.</source>
        <translation>Le programme se termine.</translation>
    </message>
    <message>
        <source>All documents</source>
        <translation>Tous les documents</translation>
    </message>
    <message>
        <source>No program opened the file:</source>
        <translation>Aucun programme n&apos;a ouvert le fichier :</translation>
    </message>
</context>
<context>
    <name>HunterEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>Le QSO n&apos;a pas été enregistré : %1</translation>
    </message>
</context>
<context>
    <name>KTEtichette</name>
    <message>
        <source>The label and the sheet must be wider and higher than 0 mm.</source>
        <translation>L&apos;étiquette et la feuille doivent mesurer plus de 0 mm en largeur et en hauteur.</translation>
    </message>
    <message>
        <source>There is no printer or preview to print on.</source>
        <translation>Il n&apos;y a ni imprimante ni aperçu sur lequel imprimer.</translation>
    </message>
    <message>
        <source>The preview cannot add a page.</source>
        <translation>L&apos;aperçu ne peut pas ajouter de page.</translation>
    </message>
    <message>
        <source>No label was printed.</source>
        <translation>Aucune étiquette n&apos;a été imprimée.</translation>
    </message>
    <message>
        <source>No label has been begun.</source>
        <translation>Aucune étiquette n&apos;a été commencée.</translation>
    </message>
    <message>
        <source>No label fits the sheet.</source>
        <translation>Aucune étiquette ne tient sur la feuille.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Elle a de la place pour %n colonne d&apos;étiquettes.</numerusform>
            <numerusform>Elle a de la place pour %n colonnes d&apos;étiquettes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Elle a de la place pour %n rangée d&apos;étiquettes.</numerusform>
            <numerusform>Elle a de la place pour %n rangées d&apos;étiquettes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>The template cannot be saved: %1</source>
        <translation>Le modèle ne peut pas être enregistré : %1</translation>
    </message>
    <message>
        <source>The template cannot be read: %1</source>
        <translation>Le modèle ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>This is no label template: it must hold nine lines.</source>
        <translation>Ce n&apos;est pas un modèle d&apos;étiquettes : il doit contenir neuf lignes.</translation>
    </message>
    <message>
        <source>Line %1 of the template holds no number: %2</source>
        <translation>La ligne %1 du modèle ne contient pas de nombre : %2</translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>The QSO was not saved: the date or the UTC time is not a valid time.</source>
        <translation>Le QSO n&apos;a pas été enregistré : la date ou l&apos;heure UTC n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The QSO being edited is no longer in the log: nothing was saved.</source>
        <translation>Le QSO en cours de modification n&apos;est plus dans le journal : rien n&apos;a été enregistré.</translation>
    </message>
</context>
<context>
    <name>LogFileNames</name>
    <message>
        <source>The file name %1 gives no reference: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Le nom de fichier %1 ne donne aucune référence : un log d&apos;activation se nomme &lt;call&gt;_&lt;référence&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>Le nom de fichier %1 ne donne aucun indicatif : un log d&apos;activation se nomme &lt;call&gt;_&lt;référence&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: a station&apos;s log is named &lt;call&gt;_ZOLH.ADI or &lt;call&gt;_ZOLSWL.ADI.</source>
        <translation>Le nom de fichier %1 ne donne aucun indicatif : le log d&apos;une station se nomme &lt;call&gt;_ZOLH.ADI ou &lt;call&gt;_ZOLSWL.ADI.</translation>
    </message>
</context>
<context>
    <name>LogWindowCommands</name>
    <message>
        <source>Lines already credited: %1</source>
        <translation>Lignes déjà créditées : %1</translation>
    </message>
    <message>
        <source>Credits the log refused: %1</source>
        <translation>Crédits refusés par le log : %1</translation>
    </message>
    <message>
        <source>These lines credited nothing: their dates read both day first and month first, nothing in the file tells which, and the two readings would credit different QSOs.</source>
        <translation>Ces lignes n&apos;ont rien crédité : leurs dates se lisent jour d&apos;abord comme mois d&apos;abord, rien dans le fichier ne dit lequel, et les deux lectures créditeraient des QSO différents.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>The credits could not be cleared:<byte value="xd"/>%1</source>
        <translation>Les crédits n&apos;ont pas pu être effacés :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The ADIF file could not be imported.<byte value="xd"/>%1</source>
        <translation>Le fichier ADIF n&apos;a pas pu être importé.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The credit file could not be imported completely:<byte value="xd"/>%1<byte value="xd"/>New credits: %2</source>
        <extracomment>%1 is why the import stopped, %2 the number of credits stored before it did.</extracomment>
        <translation>Le fichier des crédits n&apos;a pas pu être importé entièrement :<byte value="xd"/>%1<byte value="xd"/>Nouveaux crédits : %2</translation>
    </message>
    <message>
        <source>The log could not be exported to a workbook:<byte value="xd"/>%1</source>
        <translation>Le journal n&apos;a pas pu être exporté dans un classeur :<byte value="xd"/>%1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more such lines.</source>
        <translation>
            <numerusform>... et %n autre ligne de ce genre.</numerusform>
            <numerusform>... et %n autres lignes de ce genre.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCore</name>
    <message>
        <source>The QSO was not saved: the call box is empty.</source>
        <translation>Le QSO n&apos;a pas été enregistré : la case de l&apos;indicatif est vide.</translation>
    </message>
    <message>
        <source>The QSO was not saved: the ZOL reference box is empty.</source>
        <translation>Le QSO n&apos;a pas été enregistré : la case de la référence ZOL est vide.</translation>
    </message>
    <message>
        <source>The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO fields are unlocked.</source>
        <translation>Le QSO n&apos;a pas été enregistré : vérifiez d&apos;abord la référence ZOL (Entrée dans sa case) pour déverrouiller les champs du QSO.</translation>
    </message>
    <message numerus="yes">
        <source>A QSL manager holds at most %n characters, as the QSL label does.</source>
        <translation>
            <numerusform>Un QSL manager a au plus %n caractère, comme l&apos;étiquette QSL.</numerusform>
            <numerusform>Un QSL manager a au plus %n caractères, comme l&apos;étiquette QSL.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainQSL</name>
    <message>
        <source>The print service does not answer.</source>
        <translation>Le service d&apos;impression ne répond pas.</translation>
    </message>
    <message>
        <source>The print service does not answer: save the labels as a PDF file</source>
        <translation>Le service d&apos;impression ne répond pas : enregistrer les étiquettes dans un fichier PDF</translation>
    </message>
    <message>
        <source>No printer is set up: save the labels as a PDF file</source>
        <translation>Aucune imprimante installée : enregistrer les étiquettes dans un fichier PDF</translation>
    </message>
    <message>
        <source>The labels were not printed: %1</source>
        <translation>Les étiquettes n&apos;ont pas été imprimées : %1</translation>
    </message>
    <message>
        <source>The printer cannot print to the edge of the paper: it leaves %1 mm on the left, %2 mm at the top, %3 mm on the right and %4 mm at the bottom, and the labels reach into that. Those parts will be missing.<byte value="xd"/>Print all the same?</source>
        <translation>L&apos;imprimante ne peut pas imprimer jusqu&apos;au bord du papier : elle laisse %1 mm à gauche, %2 mm en haut, %3 mm à droite et %4 mm en bas, et les étiquettes y arrivent. Ces parties manqueront.<byte value="xd"/>Imprimer quand même ?</translation>
    </message>
    <message>
        <source>This box takes a number of millimetres, written with digits and &quot;.&quot; or &quot;,&quot;: the pasted text was not put in.</source>
        <translation>Cette case accepte un nombre de millimètres, écrit avec des chiffres et « . » ou « , » : le texte collé n&apos;a pas été inséré.</translation>
    </message>
    <message>
        <source>The log was not updated: %1</source>
        <translation>Le log n&apos;a pas été mis à jour : %1</translation>
    </message>
    <message>
        <source>Nothing can be printed: no label fits the sheet.</source>
        <translation>Rien ne peut être imprimé : aucune étiquette ne tient sur la feuille.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Elle a de la place pour %n colonne d&apos;étiquettes.</numerusform>
            <numerusform>Elle a de la place pour %n colonnes d&apos;étiquettes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Elle a de la place pour %n rangée d&apos;étiquettes.</numerusform>
            <numerusform>Elle a de la place pour %n rangées d&apos;étiquettes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManagerWorkbook</name>
    <message>
        <source>The file name %1 gives no reference: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx, the reference being the six characters before the extension.</source>
        <translation>Le nom de fichier %1 ne donne aucune référence : un classeur d&apos;activation se nomme &lt;call&gt;_&lt;référence&gt;.xls ou &lt;call&gt;_&lt;référence&gt;.xlsx, la référence étant les six caractères avant l&apos;extension.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx.</source>
        <translation>Le nom de fichier %1 ne donne aucun indicatif : un classeur d&apos;activation se nomme &lt;call&gt;_&lt;référence&gt;.xls ou &lt;call&gt;_&lt;référence&gt;.xlsx.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be taken in: the cells %2 hold values longer than the fields that keep them, and no value is stored cut or empty in their place. Shorten them (a band such as 20M, not a frequency) and choose the file again.</source>
        <translation>Le classeur %1 ne peut pas être importé : les cellules %2 contiennent des valeurs plus longues que les champs qui les conservent, et aucune valeur n&apos;est enregistrée tronquée ou vide à leur place. Raccourcissez-les (une bande comme 20M, pas une fréquence) et choisissez de nouveau le fichier.</translation>
    </message>
</context>
<context>
    <name>NumberedTexts</name>
    <message>
        <source>Database Zoldb.mdb not available in directory DataFiles!</source>
        <comment>0</comment>
        <translation>Il n&apos;y a pas la base des données Zoldb.mdb dans la directory DataFiles!</translation>
    </message>
    <message>
        <source>Please, write your OM data before</source>
        <comment>1</comment>
        <translation>Attention s.v.p., écrivez vos données OM avant tout</translation>
    </message>
    <message>
        <source>Update your Log for labels printed ?</source>
        <comment>3</comment>
        <translation>Est que je vais mettre à jour le Log selon les etiquettes imprimées?</translation>
    </message>
    <message>
        <source>The CALLSIGN is Empty</source>
        <comment>4</comment>
        <translation>Le champ INDICATIF D&apos;APPEL est vide</translation>
    </message>
    <message>
        <source>Save this User Profile?</source>
        <comment>5</comment>
        <translation>Sauver ce profil d&apos;utilisateur?</translation>
    </message>
    <message>
        <source>Reference not Found</source>
        <comment>6</comment>
        <translation>Référence non trouvée</translation>
    </message>
    <message>
        <source>Do you want delete this QSO of</source>
        <comment>7</comment>
        <translation>Effacer ce QSO de</translation>
    </message>
    <message>
        <source>Do you want continue Anyway?</source>
        <comment>8</comment>
        <translation>Continuer de toute façon?</translation>
    </message>
    <message>
        <source>Invalid ZOL Reference Name!</source>
        <comment>9</comment>
        <translation>Référence ZOL invalide</translation>
    </message>
    <message>
        <source>Example : LB0001</source>
        <comment>10</comment>
        <translation>Exemple: LB0001</translation>
    </message>
    <message>
        <source>Save this QSO into your LOG?</source>
        <comment>11</comment>
        <translation>Sauver ce QSO dans le Log?</translation>
    </message>
    <message>
        <source>Database Not available!</source>
        <comment>12</comment>
        <translation>Base de données indisponible</translation>
    </message>
    <message>
        <source>Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request</source>
        <comment>13</comment>
        <translation>Y = la carte QSl a été envoyée ** N = carte QSL pas encore envoyée ** X = carte QSL non sollicité</translation>
    </message>
    <message>
        <source>ZOL Reference already in Log in date</source>
        <comment>14</comment>
        <translation>Référence ZOL deja dans le log en date</translation>
    </message>
    <message>
        <source>File Adif imported successfully with</source>
        <comment>15</comment>
        <translation>Importation du fichier ADIF réussi avec</translation>
    </message>
    <message>
        <source>Credit File imported successfully with</source>
        <comment>16</comment>
        <translation>Importation du file des crédits réussi avec</translation>
    </message>
    <message>
        <source>Send Email to Award Manager with</source>
        <comment>18</comment>
        <translation>Envoyer un Email au Manager du Diplôme avec</translation>
    </message>
    <message>
        <source>in Attachment?</source>
        <comment>19</comment>
        <translation>Comme attachement?</translation>
    </message>
    <message>
        <source>Invalid Email address or SMTP</source>
        <comment>20</comment>
        <translation>Adresse Email ou SMTP invalide</translation>
    </message>
    <message>
        <source>Sending Email in process .... </source>
        <comment>21</comment>
        <translation>Envoi du Email en marche</translation>
    </message>
    <message>
        <source>Email sent successfully</source>
        <comment>22</comment>
        <translation>Envoi du Email réussi</translation>
    </message>
    <message>
        <source>Abbeys.mdb update successfully</source>
        <comment>23</comment>
        <translation>Mise à jour du fichier Abbeys.zip réussi</translation>
    </message>
    <message>
        <source>Number of ZOL References in the DataBase :</source>
        <comment>24</comment>
        <translation>Nombre des références dans la base des données :</translation>
    </message>
    <message>
        <source>References Added :</source>
        <comment>25</comment>
        <translation>Références ajoutées</translation>
    </message>
    <message>
        <source>Error to Unzip Abbeys.zip</source>
        <comment>26</comment>
        <translation>Erreur dans le fichier Abbeys.zip</translation>
    </message>
    <message>
        <source>Internet is not available!</source>
        <comment>27</comment>
        <translation>Connexion Internet indisponible</translation>
    </message>
    <message>
        <source>Error to download the file!</source>
        <comment>28</comment>
        <translation>Erreur de téléchargement du fichier!</translation>
    </message>
    <message>
        <source>File Abbeys.zip downloaded successfully. Wait a moment please ....</source>
        <comment>29</comment>
        <translation>Téléchargement du fichier Abbeys.zip réussi. S.v.p. attendez</translation>
    </message>
    <message>
        <source>Wait .. download in progress</source>
        <comment>30</comment>
        <translation>Attendez... téléchargement en marche</translation>
    </message>
    <message>
        <source>File Optimized successfully</source>
        <comment>31</comment>
        <translation>Optimisation du fichier réeussi</translation>
    </message>
    <message>
        <source>BackUp Database done successfully</source>
        <comment>32</comment>
        <translation>Copie de la base des données réussi</translation>
    </message>
    <message>
        <source>Attention : error during BackUp Database!</source>
        <comment>33</comment>
        <translation>Attention: erreur pendant la copie de la base des données</translation>
    </message>
    <message>
        <source>Restore Database done successfully</source>
        <comment>34</comment>
        <translation>Restauration de la base des données réussi</translation>
    </message>
    <message>
        <source>Attention : error during Restore Database!</source>
        <comment>35</comment>
        <translation>Attention: erreur pendant la restauration de la base des données</translation>
    </message>
    <message>
        <source>Database Abbey.mdb not available in directory DataFiles!</source>
        <comment>36</comment>
        <translation>Il n&apos;y a pas la base des données Abbeys.mdb dans la directory DataFiles!</translation>
    </message>
    <message>
        <source>Match Not Found</source>
        <comment>37</comment>
        <translation>Correspondance non trouvée</translation>
    </message>
    <message>
        <source>ZOL Search for Reference</source>
        <comment>38</comment>
        <translation>Récherche ZOL basée sur la Réference</translation>
    </message>
    <message>
        <source>ZOL Search for Name of Abbey</source>
        <comment>39</comment>
        <translation>Récherche ZOL basée sur le nom de la Réference</translation>
    </message>
    <message>
        <source>ZOL Search for Location of Abbey</source>
        <comment>40</comment>
        <translation>Récherche ZOL basée sur le nom de la ville de la Réference</translation>
    </message>
    <message>
        <source>&lt;&lt; FIND</source>
        <comment>41</comment>
        <translation>&lt;&lt; CHERCHE</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <comment>42</comment>
        <translation>Prochain&gt;</translation>
    </message>
    <message>
        <source>Compact Database ZOLDB.MDB</source>
        <comment>43</comment>
        <translation>Compactation de la base des données ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Make a Copy of BackUP Database</source>
        <comment>44</comment>
        <translation>Création d&apos;une copie de sauvegarde ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Restore Database ZOLDB.MDB</source>
        <comment>45</comment>
        <translation>Récuperation d&apos;une copie de sauvegarde ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Update Abbeys DataBase</source>
        <comment>46</comment>
        <translation>Mise à jour de la base des données ABBEYS.MDB</translation>
    </message>
    <message>
        <source>Order QSO &gt; </source>
        <comment>47</comment>
        <translation>Ordonnage QSO &gt;</translation>
    </message>
    <message>
        <source>ZOL Reference</source>
        <comment>48</comment>
        <translation>Référence ZOL</translation>
    </message>
    <message>
        <source>Save (Ctrl+s)</source>
        <comment>49</comment>
        <translation>Sauve (CTRL+s)</translation>
    </message>
    <message>
        <source>Abbey Location</source>
        <comment>50</comment>
        <translation>Lieu de l&apos;Abbaye</translation>
    </message>
    <message>
        <source>Abbey Name</source>
        <comment>51</comment>
        <translation>Nom de l&apos;Abbaye</translation>
    </message>
    <message>
        <source>Mode</source>
        <comment>52</comment>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Band</source>
        <comment>53</comment>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Save Adif</source>
        <comment>56</comment>
        <translation>Sauve ADIF</translation>
    </message>
    <message>
        <source>Search QSO</source>
        <comment>57</comment>
        <translation>Recherche QSO</translation>
    </message>
    <message>
        <source>Import Adif</source>
        <comment>58</comment>
        <translation>Importation ADIF</translation>
    </message>
    <message>
        <source>Auto Date</source>
        <comment>59</comment>
        <translation>Date Automatique</translation>
    </message>
    <message>
        <source>Manual Date</source>
        <comment>60</comment>
        <translation>Date Manuelle</translation>
    </message>
    <message>
        <source>Create QSL Buffer</source>
        <comment>61</comment>
        <translation>Créer le buffer des cartes QSL</translation>
    </message>
    <message>
        <source>Open Label Wizard</source>
        <comment>62</comment>
        <translation>Composition automatique des étiquettes</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>63</comment>
        <translation>Prenom</translation>
    </message>
    <message>
        <source>SurName</source>
        <comment>64</comment>
        <translation>Nom</translation>
    </message>
    <message>
        <source>City</source>
        <comment>65</comment>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Address</source>
        <comment>66</comment>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Country</source>
        <comment>67</comment>
        <translation>Nation</translation>
    </message>
    <message>
        <source>Email Section</source>
        <comment>68</comment>
        <translation>Section Email</translation>
    </message>
    <message>
        <source>Click on image for more informations &gt;</source>
        <comment>69</comment>
        <translation>Cliquez sur l&apos;image pour obtenir plus informations</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>70</comment>
        <translation>Cherche</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>71</comment>
        <translation>Réglement</translation>
    </message>
    <message>
        <source>Forms</source>
        <comment>72</comment>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Size of Page</source>
        <comment>73</comment>
        <translation>Dimension de la page</translation>
    </message>
    <message>
        <source>Size of Label</source>
        <comment>74</comment>
        <translation>Dimension de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Page Edge</source>
        <comment>75</comment>
        <translation>Bords de la page</translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>76</comment>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Label Edge</source>
        <comment>77</comment>
        <translation>Bords de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>78</comment>
        <translation>Page</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>79</comment>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Top</source>
        <comment>80</comment>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Bottom</source>
        <comment>81</comment>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>82</comment>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>83</comment>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>84</comment>
        <translation>Prévision</translation>
    </message>
    <message>
        <source>Open Template</source>
        <comment>85</comment>
        <translation>Ouvre model</translation>
    </message>
    <message>
        <source>Save Template</source>
        <comment>86</comment>
        <translation>Sauve model</translation>
    </message>
    <message>
        <source>Height</source>
        <comment>87</comment>
        <translation>Hautesse</translation>
    </message>
    <message>
        <source>Width</source>
        <comment>88</comment>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Columns</source>
        <comment>89</comment>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>90</comment>
        <translation>Rangées</translation>
    </message>
    <message>
        <source>Application already open!</source>
        <comment>91</comment>
        <translation>Application deja en execution!</translation>
    </message>
    <message>
        <source>File saved successfully</source>
        <comment>92</comment>
        <translation>Fichier sauvé avec success</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>93</comment>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Import Credit file</source>
        <comment>94</comment>
        <translation>Fichier du credit à importer</translation>
    </message>
    <message>
        <source>Send adif file to Manager</source>
        <comment>95</comment>
        <translation>Envoi du fichier au manager</translation>
    </message>
    <message>
        <source>References Worked</source>
        <comment>96</comment>
        <translation>Références contactées</translation>
    </message>
    <message>
        <source>References Confirmed</source>
        <comment>97</comment>
        <translation>Références confirmées</translation>
    </message>
    <message>
        <source>References Not Confirmed</source>
        <comment>98</comment>
        <translation>Références non confirmées</translation>
    </message>
    <message>
        <source>References Accredited</source>
        <comment>99</comment>
        <translation>Références accreditées</translation>
    </message>
    <message>
        <source>References Not Accredited</source>
        <comment>100</comment>
        <translation>Références non accreditées</translation>
    </message>
    <message>
        <source>Edit QSO</source>
        <comment>101</comment>
        <translation>Éditez QSO</translation>
    </message>
    <message>
        <source>Delete QSO</source>
        <comment>102</comment>
        <translation>Effacez QSO</translation>
    </message>
    <message>
        <source>Cancel all Credits</source>
        <comment>103</comment>
        <translation>Effacer tous les Crédits</translation>
    </message>
    <message>
        <source>Confirm the selected fields of the file ?</source>
        <comment>104</comment>
        <translation>Confirmez le champs selectionnés du fichier?</translation>
    </message>
    <message>
        <source>Selected fields are not complete</source>
        <comment>105</comment>
        <translation>Les champs sélectionnés ne sont pas complètes</translation>
    </message>
    <message>
        <source>Please select the fields to assign in the column File DBF</source>
        <comment>106</comment>
        <translation>Sélectionnez les champs à assigner dans la colonne File DBF</translation>
    </message>
    <message>
        <source>Disconnected from remote host</source>
        <comment>107</comment>
        <translation>Debranché au serveur à distance</translation>
    </message>
    <message>
        <source>Connected to remote host</source>
        <comment>108</comment>
        <translation>Relié au serveur à distance</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>109</comment>
        <translation>Reliez</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>110</comment>
        <translation>Debranchez</translation>
    </message>
    <message>
        <source>Attention!! Delete all Qsos in the Log?</source>
        <comment>111</comment>
        <translation>Attention!! Effacer tous les Qso dans le Log?</translation>
    </message>
</context>
<context>
    <name>PainterLabelDevice</name>
    <message>
        <source>The output device cannot be drawn on.</source>
        <translation>Impossible de dessiner sur le périphérique de sortie.</translation>
    </message>
</context>
<context>
    <name>PrintedLog</name>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>L&apos;indicatif de l&apos;opérateur ne donne pas de nom de fichier.</translation>
    </message>
</context>
<context>
    <name>PrinterLabelDevice</name>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>L&apos;imprimante ne peut pas commencer une nouvelle page.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: %2</source>
        <translation>Le fichier PDF %1 n&apos;a pas pu être écrit en entier : %2</translation>
    </message>
    <message>
        <source>the file ends before its trailer</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>le fichier s&apos;arrête avant sa fin de document</translation>
    </message>
    <message>
        <source>The print job failed.</source>
        <translation>L&apos;impression a échoué.</translation>
    </message>
    <message>
        <source>The print service did not accept the job for %1.</source>
        <translation>Le service d&apos;impression n&apos;a pas accepté le travail pour %1.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the temporary file %1 cannot be written.</source>
        <translation>L&apos;impression ne peut pas être lancée : le fichier temporaire %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>Le fichier PDF %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the output device cannot be drawn on.</source>
        <translation>L&apos;impression ne peut pas être lancée : impossible de dessiner sur le périphérique de sortie.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole.</source>
        <translation>Le fichier PDF %1 n&apos;a pas pu être écrit en entier.</translation>
    </message>
    <message>
        <source>The print job has already ended.</source>
        <translation>L&apos;impression est déjà terminée.</translation>
    </message>
    <message>
        <source>The print job could not be written whole: the disk of the temporary file %1 is full.</source>
        <translation>L&apos;impression n&apos;a pas pu être écrite en entier : le disque du fichier temporaire %1 est plein.</translation>
    </message>
    <message>
        <source>The print job could not be written whole into the temporary file %1.</source>
        <translation>L&apos;impression n&apos;a pas pu être écrite en entier dans le fichier temporaire %1.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: the disk is full.</source>
        <translation>Le fichier PDF %1 n&apos;a pas pu être écrit en entier : le disque est plein.</translation>
    </message>
    <message numerus="yes">
        <source>the disk took %1 of its %n bytes</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>
            <numerusform>le disque en a pris %1 octets sur %n</numerusform>
            <numerusform>le disque en a pris %1 octets sur %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>No credential store (Secret Service) is available on this machine.</source>
        <translation>Aucun magasin d&apos;identifiants (Secret Service) n&apos;est disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The credential store did not answer in time.</source>
        <translation>Le magasin d&apos;identifiants n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The credential store answered:</source>
        <translation>Le magasin d&apos;identifiants a répondu :</translation>
    </message>
    <message>
        <source>The mail password could not be read from the credential store, so it is unknown for this run: the profile editor shows it as unknown, and storing the profile with an empty password box keeps it as it is.</source>
        <translation>Le mot de passe de messagerie n&apos;a pas pu être lu dans le magasin d&apos;identifiants ; il est donc inconnu pour cette session : les données utilisateur l&apos;affichent comme inconnu, et enregistrer le profil avec la case du mot de passe vide le laisse tel quel.</translation>
    </message>
    <message>
        <source>The mail password that an earlier copy kept in the profile could not be moved into the credential store; it stays where it was and is used for this run.</source>
        <translation>Le mot de passe de messagerie qu&apos;une version précédente gardait dans le profil n&apos;a pas pu être déplacé dans le magasin d&apos;identifiants ; il reste où il était et sert pour cette session.</translation>
    </message>
    <message>
        <source>The mail address and the mail server cannot contain &quot;|&quot;. Please remove it and store the profile again.</source>
        <translation>L&apos;adresse de messagerie et le serveur de messagerie ne peuvent pas contenir &quot;|&quot;. Retirez-le et enregistrez de nouveau le profil.</translation>
    </message>
    <message>
        <source>The profile was stored, but the earlier mail password could not be removed from the credential store.</source>
        <translation>Le profil a été enregistré, mais l&apos;ancien mot de passe de messagerie n&apos;a pas pu être retiré du magasin d&apos;identifiants.</translation>
    </message>
    <message>
        <source>The profile was stored, but the mail password could not be kept in the credential store; it holds for this run only.</source>
        <translation>Le profil a été enregistré, mais le mot de passe de messagerie n&apos;a pas pu être gardé dans le magasin d&apos;identifiants ; il ne vaut que pour cette session.</translation>
    </message>
</context>
<context>
    <name>QslQueue</name>
    <message>
        <source>The call</source>
        <translation>L&apos;indicatif</translation>
    </message>
    <message>
        <source>The band</source>
        <translation>La bande</translation>
    </message>
    <message>
        <source>The report</source>
        <translation>Le report</translation>
    </message>
    <message>
        <source>The mode</source>
        <translation>Le mode</translation>
    </message>
    <message>
        <source>The ZOL reference</source>
        <translation>La référence ZOL</translation>
    </message>
    <message>
        <source>The QSL manager</source>
        <translation>Le QSL manager</translation>
    </message>
    <message>
        <source>The own call</source>
        <translation>Son propre indicatif</translation>
    </message>
    <message>
        <source>The QSL queue table cannot be made: %1</source>
        <translation>La table de la file des QSL ne peut pas être créée : %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters, more than the %2 a QSL label holds.</source>
        <translation>
            <numerusform>%1 a %n caractère, plus que les %2 qu&apos;une étiquette QSL contient.</numerusform>
            <numerusform>%1 a %n caractères, plus que les %2 qu&apos;une étiquette QSL contient.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>The record set is closed</source>
        <translation>Le jeu d&apos;enregistrements est fermé</translation>
    </message>
    <message>
        <source>There is no column %1 to sort by</source>
        <translation>Il n&apos;y a pas de colonne %1 pour trier</translation>
    </message>
    <message>
        <source>An in-memory record set has no statement to run again</source>
        <translation>Un jeu d&apos;enregistrements en mémoire n&apos;a pas d&apos;instruction à réexécuter</translation>
    </message>
    <message>
        <source>Only a windowed record set takes a condition</source>
        <translation>Seul un jeu d&apos;enregistrements fenêtré accepte une condition</translation>
    </message>
    <message numerus="yes">
        <source>A record of %n columns needs as many values.</source>
        <translation>
            <numerusform>Un enregistrement de %n colonne demande autant de valeurs.</numerusform>
            <numerusform>Un enregistrement de %n colonnes demande autant de valeurs.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n values were given.</source>
        <translation>
            <numerusform>%n valeur a été donnée.</numerusform>
            <numerusform>%n valeurs ont été données.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSetSnapshot</name>
    <message>
        <source>A value of type %1 cannot be stored</source>
        <translation>Une valeur de type %1 ne peut pas être enregistrée</translation>
    </message>
</context>
<context>
    <name>RecordSetWindow</name>
    <message>
        <source>A windowed query needs an order that ends in a unique column</source>
        <translation>Une requête fenêtrée demande un tri qui finit par une colonne unique</translation>
    </message>
    <message>
        <source>The record set is closed</source>
        <translation>Le jeu d&apos;enregistrements est fermé</translation>
    </message>
</context>
<context>
    <name>ReferenceCheck</name>
    <message>
        <source>The reference %1 could not be looked up in the reference database.</source>
        <translation>La référence %1 n&apos;a pas pu être recherchée dans la base des références.</translation>
    </message>
    <message>
        <source>The log could not be searched for the reference %1.</source>
        <translation>Le journal n&apos;a pas pu être parcouru à la recherche de la référence %1.</translation>
    </message>
</context>
<context>
    <name>ReferenceUpdate</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 KB of %2 KB</source>
        <translation>%1 Ko sur %2 Ko</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Aucun serveur de mise à jour n&apos;est réglé.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The download took too long.</source>
        <translation>Le téléchargement a pris trop de temps.</translation>
    </message>
    <message>
        <source>The server&apos;s reply was too long or too slow.</source>
        <translation>La réponse du serveur était trop longue ou trop lente.</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Le téléchargement a été annulé.</translation>
    </message>
    <message>
        <source>The download could not be kept whole.</source>
        <translation>Le téléchargement n&apos;a pas pu être gardé en entier.</translation>
    </message>
    <message>
        <source>The update server answered with the status code %1.</source>
        <translation>Le serveur de mise à jour a répondu avec le code d&apos;état %1.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 n&apos;a pas pu être écrit sur le disque.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Le dossier %1 n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The archive cannot be unpacked.</source>
        <translation>L&apos;archive ne peut pas être décompressée.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 ne peut pas être écrit : le disque est plein.</translation>
    </message>
    <message numerus="yes">
        <source>The download is larger than %n bytes.</source>
        <translation>
            <numerusform>Le téléchargement dépasse %n octet.</numerusform>
            <numerusform>Le téléchargement dépasse %n octets.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</source>
        <translation>
            <numerusform>Le fichier abbeys.mdb de l&apos;archive dépasse la limite permise pour une mise à jour (%1 Mo, et au plus %n fois sa taille compressée).</numerusform>
            <numerusform>Le fichier abbeys.mdb de l&apos;archive dépasse la limite permise pour une mise à jour (%1 Mo, et au plus %n fois sa taille compressée).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it gives nothing to read without waiting</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>il ne donne rien à lire sans attendre</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>il dépasse %1 Mo</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>la mémoire ne suffit pas pour le lire</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>le fichier a changé pendant sa lecture</translation>
    </message>
</context>
<context>
    <name>SendMailCompose</name>
    <message>
        <source>The mail was not sent: the session ended without an answer.</source>
        <translation>Le courrier n&apos;a pas été envoyé : la session s&apos;est terminée sans réponse.</translation>
    </message>
    <message>
        <source>Overflow: the attachments are too large for one mail.</source>
        <translation>Dépassement de capacité : les pièces jointes sont trop grandes pour un seul courrier.</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Adresse e-mail de l&apos;expéditeur manquante ou invalide</translation>
    </message>
    <message>
        <source>Sending HTML requires MIME encoding</source>
        <translation>L&apos;envoi en HTML demande l&apos;encodage MIME</translation>
    </message>
    <message>
        <source>No Recipient E-mail Address Specified</source>
        <translation>Aucune adresse e-mail de destinataire indiquée</translation>
    </message>
    <message>
        <source>Too many recipients</source>
        <translation>Trop de destinataires</translation>
    </message>
    <message>
        <source>The name of the attachment %1 holds characters that a uuencoded mail cannot carry; send it with MIME encoding or rename the file.</source>
        <translation>Le nom de la pièce jointe %1 contient des caractères qu&apos;un courrier uuencodé ne peut pas transporter ; envoyez-le avec l&apos;encodage MIME ou renommez le fichier.</translation>
    </message>
    <message>
        <source>Socket not Open</source>
        <translation>Connexion non ouverte</translation>
    </message>
    <message>
        <source>The file %1 cannot be attached: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>Le fichier %1 ne peut pas être joint : %2</translation>
    </message>
    <message>
        <source>its size says it is empty, yet it gives bytes when read, as a file that the system makes while it is read does</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>sa taille le dit vide, pourtant sa lecture donne des octets, comme un fichier que le système produit pendant sa lecture</translation>
    </message>
    <message>
        <source>the file changed while it was sent</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>le fichier a changé pendant son envoi</translation>
    </message>
</context>
<context>
    <name>SendMailSession</name>
    <message>
        <source>Timeout occurred: The SMTP Host did not respond to the request</source>
        <translation>Délai dépassé : le serveur SMTP n&apos;a pas répondu à la demande</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nom du serveur POP3 invalide ou manquant</translation>
    </message>
    <message>
        <source>The POP3 server did not accept the login (no &quot;+OK&quot; to the password), so the mail was not sent.</source>
        <translation>Le serveur POP3 n&apos;a pas accepté la connexion (aucun &quot;+OK&quot; au mot de passe), le courrier n&apos;a donc pas été envoyé.</translation>
    </message>
    <message>
        <source>The mail server closed the connection.</source>
        <translation>Le serveur de messagerie a fermé la connexion.</translation>
    </message>
    <message>
        <source>The connection to the mail server could not be opened.</source>
        <translation>La connexion au serveur de messagerie n&apos;a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>The mail server did not accept the connection.</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté la connexion.</translation>
    </message>
    <message>
        <source>The mail server did not accept this program&apos;s greeting (HELO or EHLO).</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté la salutation de ce programme (HELO ou EHLO).</translation>
    </message>
    <message>
        <source>The mail server did not start the encryption (STARTTLS).</source>
        <translation>Le serveur de messagerie n&apos;a pas démarré le chiffrement (STARTTLS).</translation>
    </message>
    <message>
        <source>The mail server did not accept the login.</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté la connexion de l&apos;utilisateur.</translation>
    </message>
    <message>
        <source>The mail server did not accept the sender address %1.</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté l&apos;adresse de l&apos;expéditeur %1.</translation>
    </message>
    <message>
        <source>The mail server did not accept the recipient %1.</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté le destinataire %1.</translation>
    </message>
    <message>
        <source>The mail server did not take the message (DATA).</source>
        <translation>Le serveur de messagerie n&apos;a pas pris en charge le message (DATA).</translation>
    </message>
    <message>
        <source>The mail server did not accept the message.</source>
        <translation>Le serveur de messagerie n&apos;a pas accepté le message.</translation>
    </message>
    <message>
        <source>The mail server sent a reply to no command of this program, so the mail was stopped.</source>
        <translation>Le serveur de messagerie a envoyé une réponse qui ne correspond à aucune commande de ce programme, le courrier a donc été arrêté.</translation>
    </message>
    <message>
        <source>The mail sender has no connection to send through.</source>
        <translation>L&apos;expéditeur de courrier n&apos;a aucune connexion à utiliser.</translation>
    </message>
    <message>
        <source>The user name or the password holds a line break or a NUL character.</source>
        <translation>Le nom d&apos;utilisateur ou le mot de passe contient un saut de ligne ou un caractère NUL.</translation>
    </message>
    <message>
        <source>The mail server offers no encryption (STARTTLS), so the login was not sent.</source>
        <translation>Le serveur de messagerie n&apos;offre pas de chiffrement (STARTTLS) : l&apos;identification n&apos;a pas été envoyée.</translation>
    </message>
    <message>
        <source>Host Login Failed!</source>
        <translation>Connexion au serveur échouée !</translation>
    </message>
    <message>
        <source>The mail server answered with a POP3 reply, so the mail was stopped.</source>
        <translation>Le serveur de messagerie a répondu par une réponse POP3, le courrier a donc été arrêté.</translation>
    </message>
    <message>
        <source>The mail server asked for a login where this program had not offered one, so the mail was stopped and no user name or password was sent.</source>
        <translation>Le serveur de messagerie a demandé une identification que ce programme n&apos;avait pas proposée : l&apos;envoi a été arrêté et ni nom d&apos;utilisateur ni mot de passe n&apos;ont été envoyés.</translation>
    </message>
    <message>
        <source>The POP3 server offers no encryption (STLS), so the login was not sent.</source>
        <translation>Le serveur POP3 n&apos;offre pas de chiffrement (STLS) : l&apos;identification n&apos;a pas été envoyée.</translation>
    </message>
    <message>
        <source>The rest of the server&apos;s answer is not shown, since it answers the user name or the password.</source>
        <translation>Le reste de la réponse du serveur n&apos;est pas affiché, car elle répond au nom d&apos;utilisateur ou au mot de passe.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written.</source>
        <translation>Le fichier des réglages &quot;%1&quot; ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The settings of &quot;%1&quot; in &quot;%2&quot; are damaged.</source>
        <translation>Les réglages de &quot;%1&quot; dans &quot;%2&quot; sont endommagés.</translation>
    </message>
    <message>
        <source>A setting needs a name.</source>
        <translation>Un réglage demande un nom.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop&apos;s opener %2 is not installed.</source>
        <translation>&quot;%1&quot; ne peut pas être ouvert : l&apos;ouvreur du bureau %2 n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2 did not start.</source>
        <translation>&quot;%1&quot; ne peut pas être ouvert : %2 n&apos;a pas démarré.</translation>
    </message>
    <message>
        <source>%1 found no program that opens &quot;%2&quot; (exit code %3).</source>
        <translation>%1 n&apos;a trouvé aucun programme qui ouvre &quot;%2&quot; (code de sortie %3).</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>Le document &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web link (http or https).</source>
        <translation>&quot;%1&quot; n&apos;est pas un lien web (http ou https).</translation>
    </message>
    <message>
        <source>The text file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier texte &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>ShowWrittenFile</name>
    <message>
        <source>No program opened the file. It has been saved as:</source>
        <translation>Aucun programme n&apos;a ouvert le fichier. Il a été enregistré sous :</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The user&apos;s runtime folder could not be found.</source>
        <translation>Le dossier d&apos;exécution de l&apos;utilisateur est introuvable.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created: permission denied.</source>
        <translation>Le fichier de verrou %1 ne peut pas être créé : permission refusée.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created.</source>
        <translation>Le fichier de verrou %1 ne peut pas être créé.</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>The sound %1 was not played: there is no sound output.</source>
        <translation>Le son %1 n&apos;a pas été joué : il n&apos;y a pas de sortie audio.</translation>
    </message>
    <message>
        <source>The sound %1 did not finish within %2 ms.</source>
        <translation>Le son %1 ne s&apos;est pas terminé en %2 ms.</translation>
    </message>
    <message>
        <source>The sound %1 could not be played.</source>
        <translation>Le son %1 n&apos;a pas pu être joué.</translation>
    </message>
</context>
<context>
    <name>SpotListModel</name>
    <message>
        <source>Spots: %1</source>
        <translation>Spots : %1</translation>
    </message>
    <message numerus="yes">
        <source>Spots: %1, the newest; %n older ones were dropped (the list keeps %2)</source>
        <extracomment>%1 is how many spots the list shows, %2 how many it keeps at most.</extracomment>
        <translation>
            <numerusform>Spots : %1, les plus récents ; %n plus ancien a été retiré (la liste en garde %2)</numerusform>
            <numerusform>Spots : %1, les plus récents ; %n plus anciens ont été retirés (la liste en garde %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Checking %1 in full before it is used: the file is not as this program left it at its last close (restored, put there by hand, written by another program, or the program did not end normally). A large log takes some minutes.</source>
        <translation>Vérification complète de %1 avant son utilisation : le fichier n&apos;est pas tel que ce programme l&apos;a laissé à sa dernière fermeture (restauré, copié à la main, écrit par un autre programme, ou le programme ne s&apos;est pas terminé normalement). Un grand journal demande quelques minutes.</translation>
    </message>
</context>
<context>
    <name>SwlEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <translation>Le QSO n&apos;a pas été enregistré : %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire &quot;%1&quot; : %2</translation>
    </message>
</context>
<context>
    <name>TheirWords</name>
    <message>
        <source>%1 reports: %2</source>
        <extracomment>%1 is the engine (the database engine, the print service), %2 its own English words.</extracomment>
        <translation>%1 signale : %2</translation>
    </message>
    <message>
        <source>The operating system reports: %1</source>
        <extracomment>%1 is the operating system&apos;s own words, in the system&apos;s language.</extracomment>
        <translation>Le système d&apos;exploitation signale : %1</translation>
    </message>
</context>
<context>
    <name>Transaction</name>
    <message>
        <source>The transaction is not active</source>
        <translation>La transaction n&apos;est pas active</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; was closed during the transaction; its work was rolled back</source>
        <translation>La base de données &quot;%1&quot; a été fermée pendant la transaction ; son travail a été annulé</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; rolled the transaction back</source>
        <translation>La base de données &quot;%1&quot; a annulé la transaction</translation>
    </message>
</context>
<context>
    <name>TypedTextRules</name>
    <message numerus="yes">
        <source>A call in this box holds at most %n characters.</source>
        <translation>
            <numerusform>Un indicatif dans cette case a au plus %n caractère.</numerusform>
            <numerusform>Un indicatif dans cette case a au plus %n caractères.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpgradeDatabaseSchema</name>
    <message>
        <source>The log database has no table %1</source>
        <translation>La base de données des logs n&apos;a pas de table %1</translation>
    </message>
</context>
<context>
    <name>WavInfo</name>
    <message>
        <source>The sound file %1 does not exist.</source>
        <translation>Le fichier son %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The sound file %1 cannot be opened: %2</source>
        <translation>Le fichier son %1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The sound file %1 is not a usable WAV file: %2</source>
        <translation>Le fichier son %1 n&apos;est pas un fichier WAV utilisable : %2</translation>
    </message>
    <message>
        <source>the file is shorter than a RIFF header</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>le fichier est plus court qu&apos;un en-tête RIFF</translation>
    </message>
    <message>
        <source>it is not a RIFF WAVE file</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>ce n&apos;est pas un fichier RIFF WAVE</translation>
    </message>
    <message>
        <source>cannot seek to offset %1</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>impossible d&apos;aller à la position %1</translation>
    </message>
    <message>
        <source>the format chunk is too short</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>le bloc de format est trop court</translation>
    </message>
    <message>
        <source>the format chunk is cut off</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>le bloc de format est tronqué</translation>
    </message>
    <message>
        <source>the format chunk gives no playing rate</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>le bloc de format ne donne pas de fréquence de lecture</translation>
    </message>
    <message>
        <source>it has no format chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il n&apos;a pas de bloc de format</translation>
    </message>
    <message>
        <source>it has no data chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>il n&apos;a pas de bloc de données</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>The workbook %1 could not be started.</source>
        <translation>Le classeur %1 n&apos;a pas pu être commencé.</translation>
    </message>
    <message>
        <source>The workbook %1 is already written.</source>
        <translation>Le classeur %1 est déjà écrit.</translation>
    </message>
    <message>
        <source>The workbook has no sheet to write into.</source>
        <translation>Le classeur n&apos;a pas de feuille où écrire.</translation>
    </message>
    <message>
        <source>Row %1, column %2 lies outside a sheet.</source>
        <translation>La ligne %1, colonne %2 est hors d&apos;une feuille.</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; could not be added.</source>
        <translation>La feuille &quot;%1&quot; n&apos;a pas pu être ajoutée.</translation>
    </message>
    <message>
        <source>Row %1, column %2: not a valid date.</source>
        <translation>Ligne %1, colonne %2 : pas une date valide.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be written: %2</source>
        <translation>Le classeur %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>WorkbookCells</name>
    <message>
        <source>The sheet holds more text than can be read.</source>
        <translation>La feuille contient plus de texte qu&apos;il n&apos;est possible d&apos;en lire.</translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</source>
        <translation>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », les cellules %3 contiennent des textes de plus de %n caractère, plus qu&apos;une cellule de tableur n&apos;en contient. Raccourcissez-les dans un tableur, enregistrez de nouveau le fichier et choisissez ce fichier.</numerusform>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », les cellules %3 contiennent des textes de plus de %n caractères, plus qu&apos;une cellule de tableur n&apos;en contient. Raccourcissez-les dans un tableur, enregistrez de nouveau le fichier et choisissez ce fichier.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookFormulas</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</source>
        <translation>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », %n cellule contient une formule dont le fichier ne contient pas le résultat, car le programme qui l&apos;a enregistré ne l&apos;a pas calculé (%3). Ouvrez le fichier dans un tableur, laissez-le calculer les formules, enregistrez-le de nouveau et choisissez ce fichier.</numerusform>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », %n cellules contiennent des formules dont le fichier ne contient pas les résultats, car le programme qui l&apos;a enregistré ne les a pas calculés (%3). Ouvrez le fichier dans un tableur, laissez-le calculer les formules, enregistrez-le de nouveau et choisissez ce fichier.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</source>
        <translation>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », %n cellule contient une formule dont le résultat enregistré n&apos;est pas sa valeur, car le programme qui a enregistré le fichier ne l&apos;a pas calculé (%3). Ouvrez le fichier dans un tableur, enregistrez-le comme classeur .xlsx et choisissez ce fichier.</numerusform>
            <numerusform>Le classeur %1 ne peut pas être lu tel quel : dans la feuille « %2 », %n cellules contiennent des formules dont les résultats enregistrés ne sont pas leurs valeurs, car le programme qui a enregistré le fichier ne les a pas calculés (%3). Ouvrez le fichier dans un tableur, enregistrez-le comme classeur .xlsx et choisissez ce fichier.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookPackage</name>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>Le classeur ne contient aucune feuille.</translation>
    </message>
    <message>
        <source>The first sheet of the workbook cannot be found.</source>
        <translation>La première feuille du classeur est introuvable.</translation>
    </message>
    <message>
        <source>The workbook lacks its part %1.</source>
        <translation>Il manque au classeur sa partie %1.</translation>
    </message>
    <message>
        <source>The part %1 of the workbook is damaged (%2).</source>
        <translation>La partie %1 du classeur est endommagée (%2).</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>le fichier a changé pendant sa lecture</translation>
    </message>
    <message>
        <source>a relationship holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>une relation contient un attribut endommagé</translation>
    </message>
    <message>
        <source>a tag of the workbook holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>une balise du classeur contient un attribut endommagé</translation>
    </message>
</context>
<context>
    <name>WorkbookParts</name>
    <message>
        <source>a document type declaration is not allowed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>une déclaration de type de document n&apos;est pas permise</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be opened: %2</source>
        <translation>Le classeur %1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The file %1 is not a workbook.</source>
        <translation>Le fichier %1 n&apos;est pas un classeur.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be read: there is not enough memory for it.</source>
        <translation>Le classeur %1 ne peut pas être lu : la mémoire ne suffit pas.</translation>
    </message>
</context>
<context>
    <name>WorkbookSharedStrings</name>
    <message>
        <source>a shared string holds an unknown entity</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>une chaîne partagée contient une entité inconnue</translation>
    </message>
    <message>
        <source>a style holds a damaged attribute</source>
        <extracomment>Why a workbook&apos;s styles cannot be read.</extracomment>
        <translation>un style contient un attribut endommagé</translation>
    </message>
    <message numerus="yes">
        <source>a shared string is longer than %n characters</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>
            <numerusform>une chaîne partagée dépasse %n caractère</numerusform>
            <numerusform>une chaîne partagée dépasse %n caractères</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSheet</name>
    <message>
        <source>The sheet names a row outside a sheet.</source>
        <translation>La feuille désigne une ligne hors d&apos;une feuille.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged row tag after row %1.</source>
        <translation>La feuille contient une balise de ligne endommagée après la ligne %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged value in row %1, column %2.</source>
        <translation>La feuille contient une valeur endommagée ligne %1, colonne %2.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged column tag.</source>
        <translation>La feuille contient une balise de colonne endommagée.</translation>
    </message>
    <message>
        <source>The sheet holds the bad cell reference %1.</source>
        <translation>La feuille contient la référence de cellule erronée %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged cell tag after row %1.</source>
        <translation>La feuille contient une balise de cellule endommagée après la ligne %1.</translation>
    </message>
    <message>
        <source>The sheet names a cell outside a sheet.</source>
        <translation>La feuille désigne une cellule hors d&apos;une feuille.</translation>
    </message>
    <message numerus="yes">
        <source>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</source>
        <translation>
            <numerusform>La feuille contient une valeur endommagée ligne %1, colonne %2 : elle dépasse %n caractère.</numerusform>
            <numerusform>La feuille contient une valeur endommagée ligne %1, colonne %2 : elle dépasse %n caractères.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookXmlScanner</name>
    <message>
        <source>it ends inside a tag</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>il se termine à l&apos;intérieur d&apos;une balise</translation>
    </message>
    <message>
        <source>it ends before its elements are closed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>il se termine avant que ses éléments soient fermés</translation>
    </message>
    <message>
        <source>a tag runs on for more than %1 MB without an end</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>une balise se poursuit sur plus de %1 Mo sans se terminer</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>une balise n&apos;a pas de nom</translation>
    </message>
</context>
<context>
    <name>WorkedCallFinder</name>
    <message>
        <source>The log database is not open.</source>
        <translation>La base de données des journaux n&apos;est pas ouverte.</translation>
    </message>
</context>
<context>
    <name>XlsReaderClient</name>
    <message>
        <source>The program&apos;s reader of .xls workbooks could not be started: %1</source>
        <translation>Le lecteur de classeurs .xls du programme n&apos;a pas pu être démarré : %1</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.</source>
        <translation>Le classeur %1 n&apos;a pas pu être lu : le fichier est endommagé ou n&apos;est pas un vrai classeur .xls.</translation>
    </message>
    <message>
        <source>The file %1 is not an .xls workbook.</source>
        <translation>Le fichier %1 n&apos;est pas un classeur .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 is protected by a password.</source>
        <translation>Le classeur %1 est protégé par un mot de passe.</translation>
    </message>
    <message>
        <source>The workbook %1 holds no sheet.</source>
        <translation>Le classeur %1 ne contient aucune feuille.</translation>
    </message>
    <message>
        <source>The workbook %1 is damaged: it cannot be read as an .xls workbook.</source>
        <translation>Le classeur %1 est endommagé : il ne peut pas être lu comme classeur .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reading took more processor time than a file of its size may take.</source>
        <translation>Le classeur %1 n&apos;a pas pu être lu : sa lecture a demandé plus de temps processeur qu&apos;un fichier de cette taille n&apos;en mérite.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Impossible de lire &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>le fichier a changé pendant sa lecture</translation>
    </message>
    <message>
        <source>The program&apos;s reader of .xls workbooks (kestrelog-xlsreader) is missing from its folder.</source>
        <translation>Le lecteur de classeurs .xls du programme (kestrelog-xlsreader) manque dans son dossier.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reader stopped responding.</source>
        <translation>Le classeur %1 n&apos;a pas pu être lu : son lecteur ne répond plus.</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>Le fichier %1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The file %1 is not a zip archive.</source>
        <translation>Le fichier %1 n&apos;est pas une archive zip.</translation>
    </message>
    <message>
        <source>The archive %1 is split over several disks.</source>
        <translation>L&apos;archive %1 est répartie sur plusieurs disques.</translation>
    </message>
    <message>
        <source>The archive %1 is truncated or damaged.</source>
        <translation>L&apos;archive %1 est tronquée ou endommagée.</translation>
    </message>
    <message>
        <source>The archive %1 cannot be read.</source>
        <translation>L&apos;archive %1 ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The central directory of %1 is damaged.</source>
        <translation>Le répertoire central de %1 est endommagé.</translation>
    </message>
    <message>
        <source>The entry %1 has no valid local header.</source>
        <translation>L&apos;entrée %1 n&apos;a pas d&apos;en-tête local valide.</translation>
    </message>
    <message>
        <source>The entry %1 is truncated.</source>
        <translation>L&apos;entrée %1 est tronquée.</translation>
    </message>
    <message>
        <source>No archive is open.</source>
        <translation>Aucune archive n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>The entry %1 is encrypted.</source>
        <translation>L&apos;entrée %1 est chiffrée.</translation>
    </message>
    <message>
        <source>The compression method of %1 is not supported.</source>
        <translation>La méthode de compression de %1 n&apos;est pas prise en charge.</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>L&apos;entrée %1 dépasse la limite de %2 Mo.</translation>
    </message>
    <message>
        <source>The entry %1 is damaged.</source>
        <translation>L&apos;entrée %1 est endommagée.</translation>
    </message>
    <message>
        <source>The entry %1 could not be written.</source>
        <translation>L&apos;entrée %1 n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>The archive holds no such entry.</source>
        <translation>L&apos;archive ne contient pas cette entrée.</translation>
    </message>
    <message numerus="yes">
        <source>The archive %1 holds more than %n entries.</source>
        <translation>
            <numerusform>L&apos;archive %1 contient plus de %n entrée.</numerusform>
            <numerusform>L&apos;archive %1 contient plus de %n entrées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it would expand more than %n times.</source>
        <translation>
            <numerusform>L&apos;entrée %1 dépasse la limite : elle grossirait plus de %n fois.</numerusform>
            <numerusform>L&apos;entrée %1 dépasse la limite : elle grossirait plus de %n fois.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</source>
        <translation>
            <numerusform>L&apos;entrée %1 dépasse la limite : elle dépasse le %n octet que l&apos;archive annonce.</numerusform>
            <numerusform>L&apos;entrée %1 dépasse la limite : elle dépasse les %n octets que l&apos;archive annonce.</numerusform>
        </translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit: it expands past the %2 MB that the archive states.</source>
        <translation>L&apos;entrée %1 dépasse la limite : elle dépasse les %2 Mo que l&apos;archive annonce.</translation>
    </message>
</context>
<context>
    <name>ZipExtractionClass</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>Le dossier %1 n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Le fichier %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Zlib is not installed</source>
        <translation>Zlib n&apos;est pas installée</translation>
    </message>
    <message>
        <source>The file %1 doesn&apos;t exist</source>
        <translation>Le fichier %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>The file %1 is not a Zip file</source>
        <translation>Le fichier %1 n&apos;est pas un fichier Zip</translation>
    </message>
    <message>
        <source>The compression Method for %1 is unsupported</source>
        <translation>La méthode de compression de %1 n&apos;est pas prise en charge</translation>
    </message>
    <message>
        <source>Data checksum error in %1</source>
        <translation>Erreur de somme de contrôle des données dans %1</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole.</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit en entier.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the file %1</source>
        <translation>Impossible de supprimer le fichier %1</translation>
    </message>
    <message>
        <source>There is no Zip File Open</source>
        <translation>Aucun fichier Zip n&apos;est ouvert</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>The name %1 leaves the folder %2</source>
        <translation>Le nom %1 sort du dossier %2</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1 for the entry %2</source>
        <translation>Impossible de créer le dossier %1 pour l&apos;entrée %2</translation>
    </message>
    <message>
        <source>The file %1 already exists</source>
        <translation>Le fichier %1 existe déjà</translation>
    </message>
    <message>
        <source>The archive holds no %1</source>
        <translation>L&apos;archive ne contient pas %1</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>L&apos;entrée %1 dépasse la limite de %2 Mo.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole: the disk is full.</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit en entier : le disque est plein.</translation>
    </message>
</context>
<context>
    <name>clsSendMail</name>
    <message>
        <source>Invalid Bcc: Recipient E-mail Address</source>
        <translation>Adresse e-mail de destinataire en Cci : invalide</translation>
    </message>
    <message>
        <source>Invalid Cc: Recipient E-mail Address</source>
        <translation>Adresse e-mail de destinataire en Cc : invalide</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Adresse e-mail de l&apos;expéditeur manquante ou invalide</translation>
    </message>
    <message>
        <source>Missing or Invalid Recipient E-mail Address</source>
        <translation>Adresse e-mail du destinataire manquante ou invalide</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nom du serveur POP3 invalide ou manquant</translation>
    </message>
    <message>
        <source>Invalid or Missing SMTP Host Name</source>
        <translation>Nom du serveur SMTP invalide ou manquant</translation>
    </message>
    <message>
        <source>Invalid Remote Port</source>
        <translation>Port distant invalide</translation>
    </message>
    <message>
        <source>The file you tried to attach does not exist</source>
        <translation>Le fichier que vous avez voulu joindre n&apos;existe pas</translation>
    </message>
    <message>
        <source>A Cc: display name must not hold a line break or a NUL character.</source>
        <translation>Un nom affiché en Cc: ne doit contenir ni saut de ligne ni caractère NUL.</translation>
    </message>
    <message>
        <source>The sender&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Le nom affiché de l&apos;expéditeur ne doit contenir ni saut de ligne ni caractère NUL.</translation>
    </message>
    <message>
        <source>A recipient&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>Le nom affiché d&apos;un destinataire ne doit contenir ni saut de ligne ni caractère NUL.</translation>
    </message>
    <message>
        <source>The reply-to address must not hold a line break or a NUL character.</source>
        <translation>L&apos;adresse de réponse ne doit contenir ni saut de ligne ni caractère NUL.</translation>
    </message>
    <message>
        <source>The subject must not hold a line break or a NUL character.</source>
        <translation>L&apos;objet ne doit contenir ni saut de ligne ni caractère NUL.</translation>
    </message>
</context>
</TS>
