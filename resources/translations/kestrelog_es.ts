<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ActivationChooser</name>
    <message>
        <source>The database is not open.</source>
        <translation>La base de datos no está abierta.</translation>
    </message>
</context>
<context>
    <name>ActivationEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>El QSO no se ha guardado: %1</translation>
    </message>
</context>
<context>
    <name>ActivationPrintedLog</name>
    <message>
        <source>The activation gives no file name.</source>
        <translation>La activación no da un nombre de archivo.</translation>
    </message>
</context>
<context>
    <name>AdifExport</name>
    <message>
        <source>No ADIF file was written: the activation has no log name.</source>
        <translation>No se ha escrito ningún archivo ADIF: la activación no tiene nombre de log.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the operator profile has no call sign.</source>
        <translation>No se ha escrito ningún archivo ADIF: el perfil del operador no tiene indicativo.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the log is not open.</source>
        <translation>No se ha escrito ningún archivo ADIF: el log no está abierto.</translation>
    </message>
    <message>
        <source>The ADIF file was not saved.<byte value="xd"/>%1</source>
        <translation>El archivo ADIF no se ha guardado.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>No ADIF file was written: &quot;%1&quot; is no kind of log.</source>
        <translation>No se ha escrito ningún archivo ADIF: &quot;%1&quot; no es un tipo de log.</translation>
    </message>
    <message numerus="yes">
        <source>%n values held characters this file cannot carry; they were written with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n valor contenía caracteres que este archivo no puede contener; se escribió con &quot;?&quot; en su lugar.</numerusform>
            <numerusform>%n valores contenían caracteres que este archivo no puede contener; se escribieron con &quot;?&quot; en su lugar.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifImport</name>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>No se puede abrir el log: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.</source>
        <translation>&quot;%1&quot; no es un archivo ADIF: no contiene ni cabecera ni campo ADIF. No se ha importado nada.</translation>
    </message>
    <message numerus="yes">
        <source>%n records not stored</source>
        <translation>
            <numerusform>%n registro no guardado</numerusform>
            <numerusform>%n registros no guardados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them could not be written</source>
        <extracomment>%n is how many of the records not stored could not be written to the log.</extracomment>
        <translation>
            <numerusform>%n de ellos no se pudo escribir</numerusform>
            <numerusform>%n de ellos no se pudieron escribir</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n registro rechazado: un valor contiene un byte NUL</numerusform>
            <numerusform>%n registros rechazados: un valor contiene un byte NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdifReader</name>
    <message>
        <source>the file is larger than 2 GB</source>
        <translation>el archivo supera los 2 GB</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>no hay memoria suficiente para leerlo</translation>
    </message>
</context>
<context>
    <name>AdifWriter</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>AnteprimaFrm</name>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página siguiente</translation>
    </message>
</context>
<context>
    <name>Callbook</name>
    <message>
        <source>The callbook &quot;%1&quot; is damaged and was not read.</source>
        <translation>El callbook &quot;%1&quot; está dañado y no se ha leído.</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The credential store did not answer within %1 s when asked to %2.</source>
        <translation>El almacén de credenciales no ha respondido en %1 s cuando se le pidió %2.</translation>
    </message>
    <message>
        <source>no credential store is available (%1)</source>
        <translation>no hay ningún almacén de credenciales disponible (%1)</translation>
    </message>
    <message>
        <source>no details</source>
        <translation>sin detalles</translation>
    </message>
    <message>
        <source>The credential store could not %1: %2</source>
        <translation>El almacén de credenciales no ha podido %1: %2</translation>
    </message>
    <message>
        <source>read the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>leer el secreto guardado</translation>
    </message>
    <message>
        <source>store the secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>guardar el secreto</translation>
    </message>
    <message>
        <source>remove the stored secret</source>
        <extracomment>What the credential store could not do, or why; part of a longer message.</extracomment>
        <translation>eliminar el secreto guardado</translation>
    </message>
</context>
<context>
    <name>CreditFileImport</name>
    <message>
        <source>The file %1 is too large for a credit file.</source>
        <translation>El archivo %1 es demasiado grande para un archivo de créditos.</translation>
    </message>
    <message>
        <source>The credit file %1 cannot be read: %2</source>
        <translation>El archivo de créditos %1 no se puede leer: %2</translation>
    </message>
    <message>
        <source>The credit file %1 begins as Unicode text but does not read as such.</source>
        <translation>El archivo de créditos %1 empieza como texto Unicode pero no se lee como tal.</translation>
    </message>
    <message>
        <source>The log cannot be opened: %1</source>
        <translation>No se puede abrir el log: %1</translation>
    </message>
</context>
<context>
    <name>CreditFiles</name>
    <message>
        <source>The file %1 was not written:</source>
        <translation>El archivo %1 no se ha escrito:</translation>
    </message>
</context>
<context>
    <name>CsvText</name>
    <message>
        <source>Text after a closing quote on line %1</source>
        <translation>Texto después de unas comillas de cierre en la línea %1</translation>
    </message>
    <message>
        <source>A quote inside an unquoted field on line %1</source>
        <translation>Unas comillas dentro de un campo sin comillas en la línea %1</translation>
    </message>
    <message>
        <source>The quote opened on line %1 is never closed</source>
        <translation>Las comillas abiertas en la línea %1 nunca se cierran</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>No database file was given</source>
        <translation>No se ha indicado ningún archivo de base de datos</translation>
    </message>
    <message>
        <source>Cannot open the database &quot;%1&quot;.</source>
        <translation>No se puede abrir la base de datos &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No database has been opened</source>
        <translation>No se ha abierto ninguna base de datos</translation>
    </message>
    <message>
        <source>A script failed on the database &quot;%1&quot;.</source>
        <translation>Un script ha fallado en la base de datos &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>A lookup failed</source>
        <translation>Una búsqueda ha fallado</translation>
    </message>
    <message>
        <source>Cannot read the columns of %1</source>
        <translation>No se pueden leer las columnas de %1</translation>
    </message>
    <message>
        <source>Cannot prepare a statement</source>
        <translation>No se puede preparar una instrucción</translation>
    </message>
    <message>
        <source>The statement is empty</source>
        <translation>La instrucción está vacía</translation>
    </message>
    <message>
        <source>Only one statement can run per call</source>
        <translation>Solo se puede ejecutar una instrucción por llamada</translation>
    </message>
    <message>
        <source>Parameter %1 (%2) cannot be bound</source>
        <translation>El parámetro %1 (%2) no se puede vincular</translation>
    </message>
    <message>
        <source>Parameter %1 cannot be bound</source>
        <translation>El parámetro %1 no se puede vincular</translation>
    </message>
    <message>
        <source>A statement failed</source>
        <translation>Una instrucción ha fallado</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is not open</source>
        <translation>La base de datos &quot;%1&quot; no está abierta</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;.</source>
        <translation>%1 en la base de datos &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>A table has used the last number it can give a new row: the disk is not full, but that table takes no more rows.</source>
        <translation>Una tabla ha usado el último número que puede dar a una fila nueva: el disco no está lleno, pero esa tabla no admite más filas.</translation>
    </message>
    <message>
        <source>%1 on the database &quot;%2&quot;: another program holds its lock.</source>
        <translation>%1 en la base de datos &quot;%2&quot;: otro programa tiene su bloqueo.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is waiting for another program&apos;s lock</source>
        <translation>La base de datos &quot;%1&quot; espera el bloqueo de otro programa</translation>
    </message>
    <message>
        <source>Cannot check the file</source>
        <translation>No se puede comprobar el archivo</translation>
    </message>
    <message>
        <source>The count of a query read in stages gave no single row</source>
        <translation>El recuento de una consulta leída por partes no ha dado una sola fila</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is being checked</source>
        <translation>La base de datos &quot;%1&quot; se está comprobando</translation>
    </message>
    <message>
        <source>Its schema holds a statement longer than %1 KB, and the program&apos;s are a kilobyte or two, so it is not opened.</source>
        <translation>Su esquema contiene una instrucción de más de %1 KB, y las del programa ocupan uno o dos kilobytes, así que no se abre.</translation>
    </message>
    <message numerus="yes">
        <source>The statement takes %n parameters, %1 were given</source>
        <translation>
            <numerusform>La instrucción requiere %n parámetro, se han dado %1</numerusform>
            <numerusform>La instrucción requiere %n parámetros, se han dado %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseBackup</name>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 no se puede escribir.</translation>
    </message>
    <message>
        <source>%1 cannot be copied.</source>
        <translation>%1 no se puede copiar.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 no se ha podido escribir entero.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>El archivo &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not opened as a database.</source>
        <translation>&quot;%1&quot; no es un archivo normal, así que no se abre como base de datos.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty (0 bytes): it holds no database.</source>
        <translation>El archivo &quot;%1&quot; está vacío (0 bytes): no contiene ninguna base de datos.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no tables: it is not this program&apos;s database.</source>
        <translation>El archivo &quot;%1&quot; no contiene tablas: no es una base de datos de este programa.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>El archivo de la base de datos está dañado; restáurelo desde una copia de seguridad.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a reference database can be (%3 MB), so it is not used.</source>
        <translation>%1 tiene %2 MB, más de lo que puede tener una base de datos de referencias (%3 MB), así que no se usa.</translation>
    </message>
</context>
<context>
    <name>DatabaseFailureText</name>
    <message>
        <source>The database is read-only.</source>
        <translation>La base de datos es de solo lectura.</translation>
    </message>
    <message>
        <source>The database is locked by another program.</source>
        <translation>La base de datos está bloqueada por otro programa.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>The database file could not be read or written.</source>
        <translation>No se ha podido leer o escribir el archivo de la base de datos.</translation>
    </message>
    <message>
        <source>The database file is damaged; restore it from a backup.</source>
        <translation>El archivo de la base de datos está dañado; restáurelo desde una copia de seguridad.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>La base de datos no está abierta.</translation>
    </message>
    <message>
        <source>The import was stopped and nothing of it was stored.</source>
        <translation>La importación se ha detenido y no se ha guardado nada.</translation>
    </message>
    <message>
        <source>The database engine finds the file damaged, so it is not used.</source>
        <translation>El motor de base de datos encuentra el archivo dañado, así que no se usa.</translation>
    </message>
</context>
<context>
    <name>DatabaseLayout</name>
    <message>
        <source>The program&apos;s own database layout cannot be read.</source>
        <translation>No se puede leer la estructura de las bases de datos del programa.</translation>
    </message>
    <message>
        <source>It holds the virtual table &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Contiene la tabla virtual &quot;%1&quot;, y las bases de datos del programa no tienen ninguna.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is declared in a way the program cannot read.</source>
        <translation>La tabla &quot;%1&quot; está declarada de una forma que el programa no puede leer.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has computed columns, which the program does not make.</source>
        <translation>La tabla &quot;%1&quot; tiene columnas calculadas, que el programa no crea.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has no column &quot;%2&quot;.</source>
        <translation>La tabla &quot;%1&quot; no tiene la columna &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the column &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La tabla &quot;%1&quot; tiene la columna &quot;%2&quot;, que la tabla del programa no tiene.</translation>
    </message>
    <message>
        <source>The columns of the table &quot;%1&quot; are not in the program&apos;s order: &quot;%2&quot; stands where &quot;%3&quot; should.</source>
        <translation>Las columnas de la tabla &quot;%1&quot; no están en el orden del programa: &quot;%2&quot; está donde debería estar &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; has a default or a check that calls a function, which the program never takes.</source>
        <translation>La columna &quot;%2&quot; de la tabla &quot;%1&quot; tiene un valor por defecto o una comprobación que llama a una función, algo que el programa nunca acepta.</translation>
    </message>
    <message>
        <source>The column &quot;%2&quot; of the table &quot;%1&quot; is declared &quot;%3&quot;, where the program declares it &quot;%4&quot;.</source>
        <translation>La columna &quot;%2&quot; de la tabla &quot;%1&quot; está declarada &quot;%3&quot;, mientras que el programa la declara &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has a check that calls a function, which the program never takes.</source>
        <translation>La tabla &quot;%1&quot; tiene una comprobación que llama a una función, algo que el programa nunca acepta.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; has the constraint &quot;%2&quot;, which the program&apos;s table does not have.</source>
        <translation>La tabla &quot;%1&quot; tiene la restricción &quot;%2&quot;, que la tabla del programa no tiene.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; lacks the constraint &quot;%2&quot; of the program&apos;s table.</source>
        <translation>A la tabla &quot;%1&quot; le falta la restricción &quot;%2&quot; de la tabla del programa.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is of another kind (%2) than the program&apos;s (%3).</source>
        <translation>La tabla &quot;%1&quot; es de otro tipo (%2) que la del programa (%3).</translation>
    </message>
    <message>
        <source>It holds the index &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Contiene el índice &quot;%1&quot;, que no es del programa.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over an expression, and the program&apos;s indexes are over columns.</source>
        <translation>El índice &quot;%1&quot; es sobre una expresión, y los índices del programa son sobre columnas.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is over %2 of the table &quot;%3&quot;, where the program&apos;s is over %4 of &quot;%5&quot;.</source>
        <translation>El índice &quot;%1&quot; es sobre %2 de la tabla &quot;%3&quot;, mientras que el del programa es sobre %4 de &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is unique, and the program&apos;s is not.</source>
        <translation>El índice &quot;%1&quot; es único, y el del programa no.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; is not unique, and the program&apos;s is.</source>
        <translation>El índice &quot;%1&quot; no es único, y el del programa sí.</translation>
    </message>
    <message>
        <source>The index &quot;%1&quot; holds only the rows where %2, and the program&apos;s holds every row.</source>
        <translation>El índice &quot;%1&quot; solo contiene las filas en que %2, y el del programa contiene todas las filas.</translation>
    </message>
    <message>
        <source>It was written by a newer build of the program (schema step %1; this build knows the steps up to %2).</source>
        <translation>La escribió una versión más reciente del programa (paso del esquema %1; esta versión conoce los pasos hasta el %2).</translation>
    </message>
    <message>
        <source>It says the schema step %1, which no build of the program writes.</source>
        <translation>Indica el paso del esquema %1, que ninguna versión del programa escribe.</translation>
    </message>
    <message>
        <source>It holds the view &quot;%1&quot;, and the program&apos;s databases have none.</source>
        <translation>Contiene la vista &quot;%1&quot;, y las bases de datos del programa no tienen ninguna.</translation>
    </message>
    <message>
        <source>It holds the trigger &quot;%1&quot;, which the program does not make.</source>
        <translation>Contiene el disparador &quot;%1&quot;, que el programa no crea.</translation>
    </message>
    <message>
        <source>It holds planner statistics (&quot;%1&quot;), which the program does not make.</source>
        <translation>Contiene estadísticas del planificador (&quot;%1&quot;), que el programa no crea.</translation>
    </message>
    <message>
        <source>It holds the table &quot;%1&quot;, which is not one of the program&apos;s.</source>
        <translation>Contiene la tabla &quot;%1&quot;, que no es del programa.</translation>
    </message>
    <message>
        <source>It holds the object &quot;%1&quot;, which the program does not make.</source>
        <translation>Contiene el objeto &quot;%1&quot;, que el programa no crea.</translation>
    </message>
    <message>
        <source>It has no table &quot;%1&quot;.</source>
        <translation>No tiene la tabla &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 is not a database of this program, so it is not used. %2</source>
        <translation>%1 no es una base de datos de este programa, así que no se usa. %2</translation>
    </message>
    <message>
        <source>Its schema is %1 KB long, and the program&apos;s is a few kilobytes, so it is not read.</source>
        <translation>Su esquema ocupa %1 KB, y el del programa unos pocos kilobytes, así que no se lee.</translation>
    </message>
</context>
<context>
    <name>DatabasePageSize</name>
    <message>
        <source>Cannot count the rows of %1</source>
        <translation>No se pueden contar las filas de %1</translation>
    </message>
    <message>
        <source>the copy does not have %1-byte pages</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia no tiene páginas de %1 bytes</translation>
    </message>
    <message>
        <source>the copy is damaged: %1</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia está dañada: %1</translation>
    </message>
    <message>
        <source>the copy does not hold every row</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>la copia no contiene todas las filas</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>el archivo es de solo lectura</translation>
    </message>
    <message>
        <source>a transaction is open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>hay una transacción abierta</translation>
    </message>
    <message>
        <source>cannot keep the old file aside</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>no se puede apartar el archivo antiguo</translation>
    </message>
    <message>
        <source>the new file did not open</source>
        <extracomment>Why a database file could not be copied to its new page size.</extracomment>
        <translation>el archivo nuevo no se ha abierto</translation>
    </message>
</context>
<context>
    <name>DatabaseUpkeep</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>No se puede escribir en la carpeta %1.</translation>
    </message>
    <message>
        <source>%1 fails its integrity check.</source>
        <translation>%1 no pasa la comprobación de integridad.</translation>
    </message>
    <message>
        <source>%1 holds no table %2.</source>
        <translation>%1 no contiene la tabla %2.</translation>
    </message>
    <message>
        <source>%1 could not replace %2.</source>
        <translation>%1 no ha podido sustituir a %2.</translation>
    </message>
    <message>
        <source>The old temporary file %1 cannot be removed.</source>
        <translation>El archivo temporal antiguo %1 no se puede eliminar.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file, so it is not read.</source>
        <translation>&quot;%1&quot; no es un archivo normal, así que no se lee.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 no se puede leer.</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than a log database taken from outside may be (%3 MB), so nothing of it was copied.</source>
        <translation>%1 tiene %2 MB, más de lo que puede tener una base de datos de logs traída de fuera (%3 MB), así que no se ha copiado nada.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 no se puede escribir.</translation>
    </message>
    <message>
        <source>%1 could not be written whole.</source>
        <translation>%1 no se ha podido escribir entero.</translation>
    </message>
    <message>
        <source>%1 could not be read whole.</source>
        <translation>%1 no se ha podido leer entero.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 no se ha podido volcar al disco.</translation>
    </message>
    <message>
        <source>%1 is shorter than %2.</source>
        <translation>%1 es más corto que %2.</translation>
    </message>
    <message>
        <source>%1 does not open: %2</source>
        <translation>%1 no se abre: %2</translation>
    </message>
    <message>
        <source>The old file %1 cannot be removed.</source>
        <translation>El archivo antiguo %1 no se puede eliminar.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message>
        <source>The folder %1 holds no zoldb.mdb.</source>
        <translation>La carpeta %1 no contiene zoldb.mdb.</translation>
    </message>
    <message>
        <source>%1 is the log database itself.</source>
        <translation>%1 es la propia base de datos de los logs.</translation>
    </message>
    <message>
        <source>%1 could not be brought up to this build&apos;s layout, so it was not restored.</source>
        <translation>%1 no se pudo adaptar a la estructura de esta versión, así que no se restableció.</translation>
    </message>
</context>
<context>
    <name>DbaseHeader</name>
    <message>
        <source>The dBASE file &quot;%1&quot; is damaged: %2</source>
        <translation>El archivo dBASE &quot;%1&quot; está dañado: %2</translation>
    </message>
    <message>
        <source>its header claims records of no length</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>su cabecera declara registros de longitud cero</translation>
    </message>
    <message>
        <source>its field descriptors do not end within its header</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>sus descriptores de campo no terminan dentro de la cabecera</translation>
    </message>
    <message>
        <source>its header claims more records than the file can hold: %1, where there is room for %2</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name. %1 is the records claimed, %2 those the file can hold.</extracomment>
        <translation>su cabecera declara más registros de los que el archivo puede contener: %1, donde hay sitio para %2</translation>
    </message>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>solo tiene %n byte</numerusform>
            <numerusform>solo tiene %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its header claims %n bytes in a file of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>su cabecera declara %n byte en un archivo de %1</numerusform>
            <numerusform>su cabecera declara %n bytes en un archivo de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its fields take %n bytes of records of %1</source>
        <extracomment>Why a dBASE file is damaged; it follows the file&apos;s name.</extracomment>
        <translation>
            <numerusform>sus campos ocupan %n byte de registros de %1</numerusform>
            <numerusform>sus campos ocupan %n bytes de registros de %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbaseTable</name>
    <message>
        <source>The dBASE file &quot;%1&quot; does not exist.</source>
        <translation>El archivo dBASE &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a dBASE table.</source>
        <translation>El archivo &quot;%1&quot; no es una tabla dBASE.</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>el archivo cambió mientras se leía</translation>
    </message>
</context>
<context>
    <name>DbfConversion</name>
    <message>
        <source>The ADIF file %1 could not be written: %2</source>
        <translation>No se ha podido escribir el fichero ADIF %1: %2</translation>
    </message>
</context>
<context>
    <name>ExpeditionerImport</name>
    <message>
        <source>The log database cannot be opened.</source>
        <translation>La base de datos de los logs no se puede abrir.</translation>
    </message>
    <message>
        <source>The import cannot begin.</source>
        <translation>La importación no puede empezar.</translation>
    </message>
    <message>
        <source>The activation could not be stored; nothing was imported.</source>
        <translation>No se pudo guardar la activación; no se ha importado nada.</translation>
    </message>
    <message>
        <source>A QSO could not be looked up; nothing was imported.</source>
        <translation>No se pudo buscar un QSO; no se ha importado nada.</translation>
    </message>
    <message>
        <source>A QSO could not be stored; nothing was imported.</source>
        <translation>No se pudo guardar un QSO; no se ha importado nada.</translation>
    </message>
    <message>
        <source>The import could not be kept; nothing was imported.</source>
        <translation>No se pudo conservar la importación; no se ha importado nada.</translation>
    </message>
</context>
<context>
    <name>ExportToWorkbook</name>
    <message>
        <source>There are no columns to export.</source>
        <translation>No hay columnas que exportar.</translation>
    </message>
    <message>
        <source>The title row %1 lies outside a sheet.</source>
        <translation>La fila de títulos %1 queda fuera de la hoja.</translation>
    </message>
    <message>
        <source>There are no records to export.</source>
        <translation>No hay registros que exportar.</translation>
    </message>
    <message>
        <source>The field %1 is not among the records.</source>
        <translation>El campo %1 no está entre los registros.</translation>
    </message>
    <message>
        <source>There is no temporary folder for the workbook.</source>
        <translation>No hay carpeta temporal para el libro.</translation>
    </message>
    <message>
        <source>No temporary folder for the workbook: %1</source>
        <translation>Ninguna carpeta temporal para el libro: %1</translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n columns.</source>
        <translation>
            <numerusform>Una hoja contiene como máximo %n columna.</numerusform>
            <numerusform>Una hoja contiene como máximo %n columnas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A sheet holds at most %n rows.</source>
        <translation>
            <numerusform>Una hoja contiene como máximo %n fila.</numerusform>
            <numerusform>Una hoja contiene como máximo %n filas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormAbbazie</name>
    <message>
        <source>The references of the region %1 could not be read from the reference database.</source>
        <translation>No se han podido leer las referencias de la región %1 de la base de datos de referencias.</translation>
    </message>
    <message>
        <source>The search for &quot;%1&quot; could not be run on the reference database.</source>
        <translation>No se ha podido realizar la búsqueda de &quot;%1&quot; en la base de datos de referencias.</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>References</source>
        <translation>Referencias</translation>
    </message>
</context>
<context>
    <name>FormAttivatore</name>
    <message>
        <source>The log could not be read:</source>
        <translation>No se ha podido leer el log:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>El log impreso no se pudo escribir:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Fecha del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Hora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del registro</translation>
    </message>
</context>
<context>
    <name>FormConversione</name>
    <message>
        <source>The file %1 cannot be read as a dBASE table.</source>
        <translation>El fichero %1 no se puede leer como tabla dBASE.</translation>
    </message>
    <message>
        <source>No ADIF file was written: the call sign is empty.</source>
        <translation>No se ha escrito ningún fichero ADIF: el indicativo está vacío.</translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs written.</source>
        <translation>
            <numerusform>%n QSO escrito.</numerusform>
            <numerusform>%n QSO escritos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records without a date or a reference were left out.</source>
        <translation>
            <numerusform>Se ha omitido %n registro sin fecha o sin referencia.</numerusform>
            <numerusform>Se han omitido %n registros sin fecha o sin referencia.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDBasa</name>
    <message>
        <source>The log database could not be compacted; it was left as it was.</source>
        <translation>No se pudo compactar la base de datos de los registros; quedó como estaba.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The download was cancelled; the reference database was left as it is.</source>
        <translation>La descarga se canceló; la base de datos de referencias quedó como estaba.</translation>
    </message>
</context>
<context>
    <name>FormEmail</name>
    <message>
        <source>Connecting to the mail server %1 ...</source>
        <translation>Conectando con el servidor de correo %1 ...</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>FormExp</name>
    <message>
        <source>%1 is no longer in the reference list: the log cannot be opened.</source>
        <translation>%1 ya no está en la lista de referencias: el log no se puede abrir.</translation>
    </message>
    <message>
        <source>The expeditioner&apos;s call may hold only letters, digits and &quot;/&quot;.</source>
        <translation>El indicativo del expedicionario solo puede contener letras, cifras y &quot;/&quot;.</translation>
    </message>
    <message>
        <source>The activation logs cannot be read:<byte value="xd"/>%1</source>
        <translation>Los logs de las activaciones no se pueden leer:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The log was not deleted:<byte value="xd"/>%1</source>
        <translation>El log no se ha borrado:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The search cannot be run:<byte value="xd"/>%1</source>
        <translation>La búsqueda no se puede realizar:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The list of QSOs was not written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>La lista de QSO no se ha escrito:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The list of QSOs cannot be opened:<byte value="xd"/>%1</source>
        <translation>La lista de QSO no se puede abrir:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSOs found</source>
        <translation>QSO encontrados</translation>
    </message>
</context>
<context>
    <name>FormHunter</name>
    <message>
        <source>The log could not be read:</source>
        <translation>No se ha podido leer el log:</translation>
    </message>
    <message>
        <source>The call is blank: type the call of the station worked.</source>
        <translation>El indicativo está vacío: escribe el indicativo de la estación trabajada.</translation>
    </message>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>El indicativo del operador no da un nombre de archivo.</translation>
    </message>
    <message>
        <source>The abbey names could not be refreshed; the log is as it was.<byte value="xd"/>%1</source>
        <translation>Los nombres de las abadías no se han actualizado; el log sigue como estaba.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>El log impreso no se pudo escribir:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The award list could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>La lista del diploma no se pudo escribir:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Fecha del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Hora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del registro</translation>
    </message>
    <message numerus="yes">
        <source>The log refused the new abbey names of %n QSOs.</source>
        <translation>
            <numerusform>El log ha rechazado el nuevo nombre de abadía de %n QSO.</numerusform>
            <numerusform>El log ha rechazado los nuevos nombres de abadías de %n QSO.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManager</name>
    <message>
        <source>The award manager is still at work: close it once the command has ended.</source>
        <translation>El Award Manager sigue trabajando: ciérrelo cuando el comando haya terminado.</translation>
    </message>
    <message>
        <source>The activation list cannot be read:</source>
        <translation>La lista de activaciones no se puede leer:</translation>
    </message>
    <message>
        <source>The master QSO table cannot be read, so the activations were not checked:</source>
        <translation>La tabla de QSO archivados no se puede leer, así que las activaciones no se han comprobado:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>No se ha podido escribir el libro:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Search by %1</source>
        <translation>Buscar por %1</translation>
    </message>
    <message numerus="yes">
        <source>%n records refused: a value holds a NUL byte</source>
        <translation>
            <numerusform>%n registro rechazado: un valor contiene un byte NUL</numerusform>
            <numerusform>%n registros rechazados: un valor contiene un byte NUL</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormManagerActivationImport</name>
    <message>
        <source>The workbook could not be read; nothing was imported.</source>
        <translation>No se ha podido leer el libro; no se ha importado nada.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was imported.</source>
        <translation>No se pudo leer el archivo ADIF; no se ha importado nada.</translation>
    </message>
    <message>
        <source>The reference could not be looked up; nothing was imported.</source>
        <translation>No se pudo buscar la referencia; no se ha importado nada.</translation>
    </message>
    <message>
        <source>The activation list could not be read; nothing was imported.</source>
        <translation>No se pudo leer la lista de activaciones; no se ha importado nada.</translation>
    </message>
</context>
<context>
    <name>FormManagerLogCheck</name>
    <message>
        <source>The workbook could not be read; nothing was checked.</source>
        <translation>No se ha podido leer el libro; no se ha comprobado nada.</translation>
    </message>
    <message>
        <source>The ADIF file could not be read; nothing was checked.</source>
        <translation>No se pudo leer el archivo ADIF; no se ha comprobado nada.</translation>
    </message>
    <message>
        <source>A lookup could not run, so the log was not checked and no QSO was marked:</source>
        <translation>Una búsqueda no se pudo ejecutar, así que el log no se ha comprobado y no se ha marcado ningún QSO:</translation>
    </message>
    <message>
        <source>The workbook could not be written:</source>
        <translation>No se ha podido escribir el libro:</translation>
    </message>
</context>
<context>
    <name>FormManagerReferenceUpdate</name>
    <message>
        <source>The workbook could not be read; the references were left as they were.</source>
        <translation>No se ha podido leer el libro; las referencias se han quedado como estaban.</translation>
    </message>
    <message>
        <source>The workbook holds no valid reference in its first column; the references were left as they were.</source>
        <translation>El libro no contiene ninguna referencia válida en su primera columna; las referencias se han quedado como estaban.</translation>
    </message>
    <message>
        <source>The references could not be replaced; the old ones were kept:</source>
        <translation>No se han podido sustituir las referencias; se han mantenido las antiguas:</translation>
    </message>
    <message>
        <source>The reference database could not be compacted; its references are stored:</source>
        <translation>No se ha podido compactar la base de datos de referencias; sus referencias están guardadas:</translation>
    </message>
</context>
<context>
    <name>FormModificaqso</name>
    <message>
        <source>The UTC time &quot;%1&quot; is not valid: write the time as hh:mm, from 00:00 to 23:59.</source>
        <translation>La hora UTC &quot;%1&quot; no es válida: escribe la hora como hh:mm, de 00:00 a 23:59.</translation>
    </message>
    <message>
        <source>The QSO is no longer in the log: nothing was saved.</source>
        <translation>El QSO ya no está en el log: no se ha guardado nada.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>El QSO no se ha guardado:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Fecha del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Hora UTC</translation>
    </message>
</context>
<context>
    <name>FormPacket</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>El puerto debe ser un número entero de 1 a 65535.</translation>
    </message>
    <message>
        <source>The settings could not be stored: %1</source>
        <translation>No se han podido guardar los ajustes: %1</translation>
    </message>
    <message>
        <source>The node did not answer.</source>
        <translation>El nodo no ha respondido.</translation>
    </message>
    <message>
        <source>Command to the node</source>
        <translation>Orden al nodo</translation>
    </message>
    <message>
        <source>Lines from the node</source>
        <translation>Líneas del nodo</translation>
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
        <translation>No se puede crear la cola de QSL: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more QSOs for the same reason)</source>
        <translation>
            <numerusform>%1 (y %n QSO más por el mismo motivo)</numerusform>
            <numerusform>%1 (y %n QSO más por el mismo motivo)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n QSOs could not be queued and will not be printed:</source>
        <translation>
            <numerusform>%n QSO no se ha podido poner en la cola y no se imprimirá:</numerusform>
            <numerusform>%n QSO no se han podido poner en la cola y no se imprimirán:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormQsoTemp</name>
    <message>
        <source>This QSO is in the master table already; nothing was added.</source>
        <translation>Este QSO ya está en la tabla general; no se ha añadido nada.</translation>
    </message>
    <message>
        <source>The QSO was not saved:<byte value="xd"/>%1</source>
        <translation>El QSO no se ha guardado:<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>FormRules</name>
    <message>
        <source>Text of the rules</source>
        <translation>Texto del reglamento</translation>
    </message>
    <message>
        <source>The rules document %1 cannot be read: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>El documento del reglamento %1 no se puede leer: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to show it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>no hay memoria suficiente para mostrarlo</translation>
    </message>
    <message>
        <source>it is not a rich-text document</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>no es un documento en formato RTF</translation>
    </message>
</context>
<context>
    <name>FormSwl</name>
    <message>
        <source>The log could not be read:</source>
        <translation>No se ha podido leer el log:</translation>
    </message>
    <message>
        <source>The printed log could not be written:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>El log impreso no se pudo escribir:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>QSO date</source>
        <translation>Fecha del QSO</translation>
    </message>
    <message>
        <source>UTC time</source>
        <translation>Hora UTC</translation>
    </message>
    <message>
        <source>Logged QSOs</source>
        <translation>QSO del registro</translation>
    </message>
</context>
<context>
    <name>FormUser</name>
    <message>
        <source>unknown</source>
        <extracomment>The password box&apos;s placeholder when the stored password could not be read.</extracomment>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>The credential store could not be read at start-up. Leave the box empty to keep the stored password, or type it again.</source>
        <translation>Al iniciar no se pudo leer el almacén de credenciales. Deja la casilla vacía para conservar la contraseña guardada, o escríbela de nuevo.</translation>
    </message>
    <message>
        <source>The profile was stored, but the language could not be kept for the next start.</source>
        <translation>El perfil se ha guardado, pero el idioma no se pudo guardar para el próximo inicio.</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Dirección de e-mail</translation>
    </message>
    <message>
        <source>Callbook file</source>
        <translation>Archivo del callbook</translation>
    </message>
</context>
<context>
    <name>FrmMain</name>
    <message>
        <source>The program cannot open its databases in %1:</source>
        <translation>El programa no puede abrir sus bases de datos en %1:</translation>
    </message>
    <message>
        <source>The program ends.</source>
        <translation>El programa termina.</translation>
    </message>
    <message>
        <source>All documents</source>
        <translation>Todos los documentos</translation>
    </message>
    <message>
        <source>No program opened the file:</source>
        <translation>Ningún programa ha abierto el archivo:</translation>
    </message>
</context>
<context>
    <name>HunterEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <extracomment>%1 is why, in the database&apos;s words.</extracomment>
        <translation>El QSO no se ha guardado: %1</translation>
    </message>
</context>
<context>
    <name>KTEtichette</name>
    <message>
        <source>The label and the sheet must be wider and higher than 0 mm.</source>
        <translation>La etiqueta y la hoja deben medir más de 0 mm de ancho y de alto.</translation>
    </message>
    <message>
        <source>There is no printer or preview to print on.</source>
        <translation>No hay impresora ni vista previa en la que imprimir.</translation>
    </message>
    <message>
        <source>The preview cannot add a page.</source>
        <translation>La vista previa no puede añadir una página.</translation>
    </message>
    <message>
        <source>No label was printed.</source>
        <translation>No se ha impreso ninguna etiqueta.</translation>
    </message>
    <message>
        <source>No label has been begun.</source>
        <translation>No se ha empezado ninguna etiqueta.</translation>
    </message>
    <message>
        <source>No label fits the sheet.</source>
        <translation>Ninguna etiqueta cabe en la hoja.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Tiene sitio para %n columna de etiquetas.</numerusform>
            <numerusform>Tiene sitio para %n columnas de etiquetas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Tiene sitio para %n fila de etiquetas.</numerusform>
            <numerusform>Tiene sitio para %n filas de etiquetas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>The template cannot be saved: %1</source>
        <translation>No se puede guardar el modelo: %1</translation>
    </message>
    <message>
        <source>The template cannot be read: %1</source>
        <translation>No se puede leer el modelo: %1</translation>
    </message>
    <message>
        <source>This is no label template: it must hold nine lines.</source>
        <translation>Esto no es un modelo de etiquetas: debe tener nueve líneas.</translation>
    </message>
    <message>
        <source>Line %1 of the template holds no number: %2</source>
        <translation>La línea %1 del modelo no contiene ningún número: %2</translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>The QSO was not saved: the date or the UTC time is not a valid time.</source>
        <translation>El QSO no se ha guardado: la fecha o la hora UTC no es válida.</translation>
    </message>
    <message>
        <source>The QSO being edited is no longer in the log: nothing was saved.</source>
        <translation>El QSO que se está editando ya no está en el log: no se ha guardado nada.</translation>
    </message>
</context>
<context>
    <name>LogFileNames</name>
    <message>
        <source>The file name %1 gives no reference: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>El nombre de archivo %1 no da ninguna referencia: un log de activación se llama &lt;call&gt;_&lt;referencia&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation log is named &lt;call&gt;_&lt;reference&gt;.ADI.</source>
        <translation>El nombre de archivo %1 no da ningún indicativo: un log de activación se llama &lt;call&gt;_&lt;referencia&gt;.ADI.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: a station&apos;s log is named &lt;call&gt;_ZOLH.ADI or &lt;call&gt;_ZOLSWL.ADI.</source>
        <translation>El nombre de archivo %1 no da ningún indicativo: el log de una estación se llama &lt;call&gt;_ZOLH.ADI o &lt;call&gt;_ZOLSWL.ADI.</translation>
    </message>
</context>
<context>
    <name>LogWindowCommands</name>
    <message>
        <source>Lines already credited: %1</source>
        <translation>Líneas ya acreditadas: %1</translation>
    </message>
    <message>
        <source>Credits the log refused: %1</source>
        <translation>Créditos rechazados por el log: %1</translation>
    </message>
    <message>
        <source>These lines credited nothing: their dates read both day first and month first, nothing in the file tells which, and the two readings would credit different QSOs.</source>
        <translation>Estas líneas no acreditaron nada: sus fechas se leen con el día primero y con el mes primero, nada en el archivo dice cuál, y las dos lecturas acreditarían QSO distintos.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>The credits could not be cleared:<byte value="xd"/>%1</source>
        <translation>Los créditos no se pudieron borrar:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The ADIF file could not be imported.<byte value="xd"/>%1</source>
        <translation>El archivo ADIF no se pudo importar.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The credit file could not be imported completely:<byte value="xd"/>%1<byte value="xd"/>New credits: %2</source>
        <extracomment>%1 is why the import stopped, %2 the number of credits stored before it did.</extracomment>
        <translation>El archivo de créditos no se pudo importar por completo:<byte value="xd"/>%1<byte value="xd"/>Nuevos créditos: %2</translation>
    </message>
    <message>
        <source>The log could not be exported to a workbook:<byte value="xd"/>%1</source>
        <translation>El log no se pudo exportar a un libro:<byte value="xd"/>%1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more such lines.</source>
        <translation>
            <numerusform>... y %n línea más así.</numerusform>
            <numerusform>... y %n líneas más así.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogWindowCore</name>
    <message>
        <source>The QSO was not saved: the call box is empty.</source>
        <translation>El QSO no se ha guardado: la casilla del indicativo está vacía.</translation>
    </message>
    <message>
        <source>The QSO was not saved: the ZOL reference box is empty.</source>
        <translation>El QSO no se ha guardado: la casilla de la referencia ZOL está vacía.</translation>
    </message>
    <message>
        <source>The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO fields are unlocked.</source>
        <translation>El QSO no se ha guardado: compruebe primero la referencia ZOL (Intro en su casilla) para desbloquear los campos del QSO.</translation>
    </message>
    <message numerus="yes">
        <source>A QSL manager holds at most %n characters, as the QSL label does.</source>
        <translation>
            <numerusform>Un QSL manager tiene como máximo %n carácter, como la etiqueta QSL.</numerusform>
            <numerusform>Un QSL manager tiene como máximo %n caracteres, como la etiqueta QSL.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainQSL</name>
    <message>
        <source>The print service does not answer.</source>
        <translation>El servicio de impresión no responde.</translation>
    </message>
    <message>
        <source>The print service does not answer: save the labels as a PDF file</source>
        <translation>El servicio de impresión no responde: guarda las etiquetas en un archivo PDF</translation>
    </message>
    <message>
        <source>No printer is set up: save the labels as a PDF file</source>
        <translation>No hay ninguna impresora configurada: guarda las etiquetas en un archivo PDF</translation>
    </message>
    <message>
        <source>The labels were not printed: %1</source>
        <translation>Las etiquetas no se han impreso: %1</translation>
    </message>
    <message>
        <source>The printer cannot print to the edge of the paper: it leaves %1 mm on the left, %2 mm at the top, %3 mm on the right and %4 mm at the bottom, and the labels reach into that. Those parts will be missing.<byte value="xd"/>Print all the same?</source>
        <translation>La impresora no puede imprimir hasta el borde del papel: deja %1 mm a la izquierda, %2 mm arriba, %3 mm a la derecha y %4 mm abajo, y las etiquetas llegan ahí. Esas partes faltarán.<byte value="xd"/>¿Imprimir de todos modos?</translation>
    </message>
    <message>
        <source>This box takes a number of millimetres, written with digits and &quot;.&quot; or &quot;,&quot;: the pasted text was not put in.</source>
        <translation>Esta casilla admite un número de milímetros, escrito con cifras y &quot;.&quot; o &quot;,&quot;: el texto pegado no se ha insertado.</translation>
    </message>
    <message>
        <source>The log was not updated: %1</source>
        <translation>El registro no se ha actualizado: %1</translation>
    </message>
    <message>
        <source>Nothing can be printed: no label fits the sheet.</source>
        <translation>No se puede imprimir nada: ninguna etiqueta cabe en la hoja.</translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n columns of labels.</source>
        <translation>
            <numerusform>Tiene sitio para %n columna de etiquetas.</numerusform>
            <numerusform>Tiene sitio para %n columnas de etiquetas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It has room for %n rows of labels.</source>
        <translation>
            <numerusform>Tiene sitio para %n fila de etiquetas.</numerusform>
            <numerusform>Tiene sitio para %n filas de etiquetas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManagerWorkbook</name>
    <message>
        <source>The file name %1 gives no reference: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx, the reference being the six characters before the extension.</source>
        <translation>El nombre de archivo %1 no da ninguna referencia: un libro de activación se llama &lt;call&gt;_&lt;referencia&gt;.xls o &lt;call&gt;_&lt;referencia&gt;.xlsx, siendo la referencia los seis caracteres antes de la extensión.</translation>
    </message>
    <message>
        <source>The file name %1 gives no call: an activation workbook is named &lt;call&gt;_&lt;reference&gt;.xls or &lt;call&gt;_&lt;reference&gt;.xlsx.</source>
        <translation>El nombre de archivo %1 no da ningún indicativo: un libro de activación se llama &lt;call&gt;_&lt;referencia&gt;.xls o &lt;call&gt;_&lt;referencia&gt;.xlsx.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be taken in: the cells %2 hold values longer than the fields that keep them, and no value is stored cut or empty in their place. Shorten them (a band such as 20M, not a frequency) and choose the file again.</source>
        <translation>El libro %1 no se puede importar: las celdas %2 contienen valores más largos que los campos que los guardan, y ningún valor se guarda cortado o vacío en su lugar. Acórtelos (una banda como 20M, no una frecuencia) y elija de nuevo el archivo.</translation>
    </message>
</context>
<context>
    <name>NumberedTexts</name>
    <message>
        <source>Database Zoldb.mdb not available in directory DataFiles!</source>
        <comment>0</comment>
        <translation>¡Base de datos Zoldb.mdb no disponible en el directorio DataFiles!</translation>
    </message>
    <message>
        <source>Please, write your OM data before</source>
        <comment>1</comment>
        <translation>Por favor, escribe tus datos de OM antes</translation>
    </message>
    <message>
        <source>Update your Log for labels printed ?</source>
        <comment>3</comment>
        <translation>¿Pon al día tu registro sobre la base de etiquetas impresas?</translation>
    </message>
    <message>
        <source>The CALLSIGN is Empty</source>
        <comment>4</comment>
        <translation>El campo del INDICATIVO es vacío</translation>
    </message>
    <message>
        <source>Save this User Profile?</source>
        <comment>5</comment>
        <translation>¿Quieres guardar este perfil de usuario?</translation>
    </message>
    <message>
        <source>Reference not Found</source>
        <comment>6</comment>
        <translation>Referencia no encontrada</translation>
    </message>
    <message>
        <source>Do you want delete this QSO of</source>
        <comment>7</comment>
        <translation>¿Quieres suprimir este QSO?</translation>
    </message>
    <message>
        <source>Do you want continue Anyway?</source>
        <comment>8</comment>
        <translation>¿Quieres continuar de todos modos?</translation>
    </message>
    <message>
        <source>Invalid ZOL Reference Name!</source>
        <comment>9</comment>
        <translation>Referencia ZOL inválida</translation>
    </message>
    <message>
        <source>Example : LB0001</source>
        <comment>10</comment>
        <translation>Ejemplo: LB0001</translation>
    </message>
    <message>
        <source>Save this QSO into your LOG?</source>
        <comment>11</comment>
        <translation>¿Ahorra este QSO en tu registro?</translation>
    </message>
    <message>
        <source>Database Not available!</source>
        <comment>12</comment>
        <translation>Base de datos inasequible</translation>
    </message>
    <message>
        <source>Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request</source>
        <comment>13</comment>
        <translation>Y = Tarjeta Qsl enviada ** N = Tarjeta Qsl no enviada ** X = No se pide tarjeta Qsl</translation>
    </message>
    <message>
        <source>ZOL Reference already in Log in date</source>
        <comment>14</comment>
        <translation>Referencia ZOL ya en el registro en la fecha</translation>
    </message>
    <message>
        <source>File Adif imported successfully with</source>
        <comment>15</comment>
        <translation>Archivo Adif importado con éxito con</translation>
    </message>
    <message>
        <source>Credit File imported successfully with</source>
        <comment>16</comment>
        <translation>Archivo Creditos importado con éxito con</translation>
    </message>
    <message>
        <source>Send Email to Award Manager with</source>
        <comment>18</comment>
        <translation>Envía Email al manager con</translation>
    </message>
    <message>
        <source>in Attachment?</source>
        <comment>19</comment>
        <translation>¿como accesorio del email?</translation>
    </message>
    <message>
        <source>Invalid Email address or SMTP</source>
        <comment>20</comment>
        <translation>Dirección de Email o SMTP inválido</translation>
    </message>
    <message>
        <source>Sending Email in process .... </source>
        <comment>21</comment>
        <translation>Envio del email en curso</translation>
    </message>
    <message>
        <source>Email sent successfully</source>
        <comment>22</comment>
        <translation>Email enviado con éxito</translation>
    </message>
    <message>
        <source>Abbeys.mdb update successfully</source>
        <comment>23</comment>
        <translation>Abbeys.mdb actualizado con éxito</translation>
    </message>
    <message>
        <source>Number of ZOL References in the DataBase :</source>
        <comment>24</comment>
        <translation>Número de referencias ZOL en la base de datos:</translation>
    </message>
    <message>
        <source>References Added :</source>
        <comment>25</comment>
        <translation>Referencias agregadas:</translation>
    </message>
    <message>
        <source>Error to Unzip Abbeys.zip</source>
        <comment>26</comment>
        <translation>Error para desabrochar Abbeys.zip</translation>
    </message>
    <message>
        <source>Internet is not available!</source>
        <comment>27</comment>
        <translation>¡Conexión a internet no disponible!</translation>
    </message>
    <message>
        <source>Error to download the file!</source>
        <comment>28</comment>
        <translation>¡Error para transferir el archivo!</translation>
    </message>
    <message>
        <source>File Abbeys.zip downloaded successfully. Wait a moment please ....</source>
        <comment>29</comment>
        <translation>El archivo Abbeys.zip transfirió con éxito. Espera un momento por favor..</translation>
    </message>
    <message>
        <source>Wait .. download in progress</source>
        <comment>30</comment>
        <translation>Espera... transferencia directa en curso</translation>
    </message>
    <message>
        <source>File Optimized successfully</source>
        <comment>31</comment>
        <translation>Archivo optimizado con éxito</translation>
    </message>
    <message>
        <source>BackUp Database done successfully</source>
        <comment>32</comment>
        <translation>Base de datos de reserva hecha con éxito</translation>
    </message>
    <message>
        <source>Attention : error during BackUp Database!</source>
        <comment>33</comment>
        <translation>Atención: ¡error durante respaldo de la base de datos!</translation>
    </message>
    <message>
        <source>Restore Database done successfully</source>
        <comment>34</comment>
        <translation>Restablecimiento base de datos hecha con éxito</translation>
    </message>
    <message>
        <source>Attention : error during Restore Database!</source>
        <comment>35</comment>
        <translation>Atención: ¡error durante restablecimiento de la base de datos!</translation>
    </message>
    <message>
        <source>Database Abbey.mdb not available in directory DataFiles!</source>
        <comment>36</comment>
        <translation>¡Base de datos Abbey.mdb no disponible en el directorio DataFiles!</translation>
    </message>
    <message>
        <source>Match Not Found</source>
        <comment>37</comment>
        <translation>Criterio no encontrado</translation>
    </message>
    <message>
        <source>ZOL Search for Reference</source>
        <comment>38</comment>
        <translation>Búsqueda ZOL con la Referencia</translation>
    </message>
    <message>
        <source>ZOL Search for Name of Abbey</source>
        <comment>39</comment>
        <translation>Búsqueda ZOL con el nombre de la Abadía</translation>
    </message>
    <message>
        <source>ZOL Search for Location of Abbey</source>
        <comment>40</comment>
        <translation>Búsqueda de ZOL con la Localización de la Abadía</translation>
    </message>
    <message>
        <source>&lt;&lt; FIND</source>
        <comment>41</comment>
        <translation>&lt;&lt; BUSCA</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <comment>42</comment>
        <translation>Adelante&gt;</translation>
    </message>
    <message>
        <source>Compact Database ZOLDB.MDB</source>
        <comment>43</comment>
        <translation>Compacta Base de datos ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Make a Copy of BackUP Database</source>
        <comment>44</comment>
        <translation>Haz una copia de reserva de la base de datos</translation>
    </message>
    <message>
        <source>Restore Database ZOLDB.MDB</source>
        <comment>45</comment>
        <translation>Restablecimiento Base de datos ZOLDB.MDB</translation>
    </message>
    <message>
        <source>Update Abbeys DataBase</source>
        <comment>46</comment>
        <translation>Actualización de la base de datos de las Abadías</translation>
    </message>
    <message>
        <source>Order QSO &gt; </source>
        <comment>47</comment>
        <translation>Orden QSO &gt;</translation>
    </message>
    <message>
        <source>ZOL Reference</source>
        <comment>48</comment>
        <translation>Referencia ZOL</translation>
    </message>
    <message>
        <source>Save (Ctrl+s)</source>
        <comment>49</comment>
        <translation>Ahorra (CTRL+s)</translation>
    </message>
    <message>
        <source>Abbey Location</source>
        <comment>50</comment>
        <translation>Localización de la Abadía</translation>
    </message>
    <message>
        <source>Abbey Name</source>
        <comment>51</comment>
        <translation>Nombre de la Abadía</translation>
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
        <translation>Ahorra Adif</translation>
    </message>
    <message>
        <source>Search QSO</source>
        <comment>57</comment>
        <translation>Busca QSO</translation>
    </message>
    <message>
        <source>Import Adif</source>
        <comment>58</comment>
        <translation>Importación Adif</translation>
    </message>
    <message>
        <source>Auto Date</source>
        <comment>59</comment>
        <translation>Fecha Automática</translation>
    </message>
    <message>
        <source>Manual Date</source>
        <comment>60</comment>
        <translation>Fecha Manual</translation>
    </message>
    <message>
        <source>Create QSL Buffer</source>
        <comment>61</comment>
        <translation>Crea el almacenador intermediario de QSL</translation>
    </message>
    <message>
        <source>Open Label Wizard</source>
        <comment>62</comment>
        <translation>Abre Autocomposición de la etiqueta</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>63</comment>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SurName</source>
        <comment>64</comment>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>City</source>
        <comment>65</comment>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Address</source>
        <comment>66</comment>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Country</source>
        <comment>67</comment>
        <translation>Nación</translation>
    </message>
    <message>
        <source>Email Section</source>
        <comment>68</comment>
        <translation>Sección del email</translation>
    </message>
    <message>
        <source>Click on image for more informations &gt;</source>
        <comment>69</comment>
        <translation>Clica sobre la imagen para más informaciones&gt;</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>70</comment>
        <translation>Busca</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>71</comment>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>Forms</source>
        <comment>72</comment>
        <translation>Módulos</translation>
    </message>
    <message>
        <source>Size of Page</source>
        <comment>73</comment>
        <translation>Dimensión de la página</translation>
    </message>
    <message>
        <source>Size of Label</source>
        <comment>74</comment>
        <translation>Dimensión de la etiqueta</translation>
    </message>
    <message>
        <source>Page Edge</source>
        <comment>75</comment>
        <translation>Borde de la página</translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>76</comment>
        <translation>Aplícate</translation>
    </message>
    <message>
        <source>Label Edge</source>
        <comment>77</comment>
        <translation>Borde de la etiqueta</translation>
    </message>
    <message>
        <source>Page</source>
        <comment>78</comment>
        <translation>Página</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>79</comment>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Top</source>
        <comment>80</comment>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Bottom</source>
        <comment>81</comment>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>82</comment>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>83</comment>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>84</comment>
        <translation>Inspección previo</translation>
    </message>
    <message>
        <source>Open Template</source>
        <comment>85</comment>
        <translation>Abre el modelo</translation>
    </message>
    <message>
        <source>Save Template</source>
        <comment>86</comment>
        <translation>Ahorra el modelo</translation>
    </message>
    <message>
        <source>Height</source>
        <comment>87</comment>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Width</source>
        <comment>88</comment>
        <translation>Anchura</translation>
    </message>
    <message>
        <source>Columns</source>
        <comment>89</comment>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>90</comment>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Application already open!</source>
        <comment>91</comment>
        <translation>¡Uso ya abierto!</translation>
    </message>
    <message>
        <source>File saved successfully</source>
        <comment>92</comment>
        <translation>El archivo ahorró con éxito</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>93</comment>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Import Credit file</source>
        <comment>94</comment>
        <translation>Importación del archivo del crédito</translation>
    </message>
    <message>
        <source>Send adif file to Manager</source>
        <comment>95</comment>
        <translation>Envía el archivo Adif al manager</translation>
    </message>
    <message>
        <source>References Worked</source>
        <comment>96</comment>
        <translation>Referencias Contactadas</translation>
    </message>
    <message>
        <source>References Confirmed</source>
        <comment>97</comment>
        <translation>Referencias Confirmadas</translation>
    </message>
    <message>
        <source>References Not Confirmed</source>
        <comment>98</comment>
        <translation>Referencias no Confirmadas</translation>
    </message>
    <message>
        <source>References Accredited</source>
        <comment>99</comment>
        <translation>Referencias Acreditadas</translation>
    </message>
    <message>
        <source>References Not Accredited</source>
        <comment>100</comment>
        <translation>Referencias no Acreditadas</translation>
    </message>
    <message>
        <source>Edit QSO</source>
        <comment>101</comment>
        <translation>Revise QSO  </translation>
    </message>
    <message>
        <source>Delete QSO</source>
        <comment>102</comment>
        <translation>Anule QSO</translation>
    </message>
    <message>
        <source>Cancel all Credits</source>
        <comment>103</comment>
        <translation>Borrar todos los Créditos</translation>
    </message>
    <message>
        <source>Confirm the selected fields of the file ?</source>
        <comment>104</comment>
        <translation>¿Confirmar los campos seleccionados del fichero?</translation>
    </message>
    <message>
        <source>Selected fields are not complete</source>
        <comment>105</comment>
        <translation>Los campos seleccionados son incompletos</translation>
    </message>
    <message>
        <source>Please select the fields to assign in the column File DBF</source>
        <comment>106</comment>
        <translation>Seleccionar los campos para la columna fichero DBF</translation>
    </message>
    <message>
        <source>Disconnected from remote host</source>
        <comment>107</comment>
        <translation>Desconectado del servidor remoto</translation>
    </message>
    <message>
        <source>Connected to remote host</source>
        <comment>108</comment>
        <translation>Conectado al servidor remoto</translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>109</comment>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <comment>110</comment>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Attention!! Delete all Qsos in the Log?</source>
        <comment>111</comment>
        <translation>¿Atención!! Borrar todos los Qso en el Log?</translation>
    </message>
</context>
<context>
    <name>PainterLabelDevice</name>
    <message>
        <source>The output device cannot be drawn on.</source>
        <translation>No se puede dibujar en el dispositivo de salida.</translation>
    </message>
</context>
<context>
    <name>PrintedLog</name>
    <message>
        <source>The operator&apos;s call gives no file name.</source>
        <translation>El indicativo del operador no da un nombre de archivo.</translation>
    </message>
</context>
<context>
    <name>PrinterLabelDevice</name>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>La impresora no puede empezar una página nueva.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: %2</source>
        <translation>El archivo PDF %1 no se pudo escribir entero: %2</translation>
    </message>
    <message>
        <source>the file ends before its trailer</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>el archivo termina antes de su cierre</translation>
    </message>
    <message>
        <source>The print job failed.</source>
        <translation>El trabajo de impresión ha fallado.</translation>
    </message>
    <message>
        <source>The print service did not accept the job for %1.</source>
        <translation>El servicio de impresión no ha aceptado el trabajo para %1.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the temporary file %1 cannot be written.</source>
        <translation>No se puede iniciar el trabajo de impresión: el archivo temporal %1 no se puede escribir.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>El archivo PDF %1 no se puede escribir.</translation>
    </message>
    <message>
        <source>The print job cannot be started: the output device cannot be drawn on.</source>
        <translation>No se puede iniciar el trabajo de impresión: no se puede dibujar en el dispositivo de salida.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole.</source>
        <translation>El archivo PDF %1 no se pudo escribir entero.</translation>
    </message>
    <message>
        <source>The print job has already ended.</source>
        <translation>El trabajo de impresión ya ha terminado.</translation>
    </message>
    <message>
        <source>The print job could not be written whole: the disk of the temporary file %1 is full.</source>
        <translation>El trabajo de impresión no se pudo escribir entero: el disco del archivo temporal %1 está lleno.</translation>
    </message>
    <message>
        <source>The print job could not be written whole into the temporary file %1.</source>
        <translation>El trabajo de impresión no se pudo escribir entero en el archivo temporal %1.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written whole: the disk is full.</source>
        <translation>El archivo PDF %1 no se pudo escribir entero: el disco está lleno.</translation>
    </message>
    <message numerus="yes">
        <source>the disk took %1 of its %n bytes</source>
        <extracomment>Why the PDF file of the labels is not whole.</extracomment>
        <translation>
            <numerusform>el disco tomó %1 de su %n byte</numerusform>
            <numerusform>el disco tomó %1 de sus %n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>No credential store (Secret Service) is available on this machine.</source>
        <translation>En este equipo no hay ningún almacén de credenciales (Secret Service) disponible.</translation>
    </message>
    <message>
        <source>The credential store did not answer in time.</source>
        <translation>El almacén de credenciales no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The credential store answered:</source>
        <translation>El almacén de credenciales respondió:</translation>
    </message>
    <message>
        <source>The mail password could not be read from the credential store, so it is unknown for this run: the profile editor shows it as unknown, and storing the profile with an empty password box keeps it as it is.</source>
        <translation>No se pudo leer la contraseña de correo del almacén de credenciales, así que en esta sesión es desconocida: los datos de usuario la muestran como desconocida, y guardar el perfil con la casilla de la contraseña vacía la deja como está.</translation>
    </message>
    <message>
        <source>The mail password that an earlier copy kept in the profile could not be moved into the credential store; it stays where it was and is used for this run.</source>
        <translation>La contraseña de correo que una versión anterior guardaba en el perfil no se pudo trasladar al almacén de credenciales; se queda donde estaba y se usa en esta sesión.</translation>
    </message>
    <message>
        <source>The mail address and the mail server cannot contain &quot;|&quot;. Please remove it and store the profile again.</source>
        <translation>La dirección de correo y el servidor de correo no pueden contener &quot;|&quot;. Quítalo y guarda de nuevo el perfil.</translation>
    </message>
    <message>
        <source>The profile was stored, but the earlier mail password could not be removed from the credential store.</source>
        <translation>El perfil se ha guardado, pero la contraseña de correo anterior no se pudo quitar del almacén de credenciales.</translation>
    </message>
    <message>
        <source>The profile was stored, but the mail password could not be kept in the credential store; it holds for this run only.</source>
        <translation>El perfil se ha guardado, pero la contraseña de correo no se pudo guardar en el almacén de credenciales; solo vale para esta sesión.</translation>
    </message>
</context>
<context>
    <name>QslQueue</name>
    <message>
        <source>The call</source>
        <translation>El indicativo</translation>
    </message>
    <message>
        <source>The band</source>
        <translation>La banda</translation>
    </message>
    <message>
        <source>The report</source>
        <translation>El report</translation>
    </message>
    <message>
        <source>The mode</source>
        <translation>El modo</translation>
    </message>
    <message>
        <source>The ZOL reference</source>
        <translation>La referencia ZOL</translation>
    </message>
    <message>
        <source>The QSL manager</source>
        <translation>El QSL manager</translation>
    </message>
    <message>
        <source>The own call</source>
        <translation>El indicativo propio</translation>
    </message>
    <message>
        <source>The QSL queue table cannot be made: %1</source>
        <translation>No se puede crear la tabla de la cola de QSL: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters, more than the %2 a QSL label holds.</source>
        <translation>
            <numerusform>%1 tiene %n carácter, más de los %2 que caben en una etiqueta QSL.</numerusform>
            <numerusform>%1 tiene %n caracteres, más de los %2 que caben en una etiqueta QSL.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>The record set is closed</source>
        <translation>El conjunto de registros está cerrado</translation>
    </message>
    <message>
        <source>There is no column %1 to sort by</source>
        <translation>No hay ninguna columna %1 por la que ordenar</translation>
    </message>
    <message>
        <source>An in-memory record set has no statement to run again</source>
        <translation>Un conjunto de registros en memoria no tiene instrucción que volver a ejecutar</translation>
    </message>
    <message>
        <source>Only a windowed record set takes a condition</source>
        <translation>Solo un conjunto de registros por ventanas admite una condición</translation>
    </message>
    <message numerus="yes">
        <source>A record of %n columns needs as many values.</source>
        <translation>
            <numerusform>Un registro de %n columna necesita otros tantos valores.</numerusform>
            <numerusform>Un registro de %n columnas necesita otros tantos valores.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n values were given.</source>
        <translation>
            <numerusform>Se ha dado %n valor.</numerusform>
            <numerusform>Se han dado %n valores.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordSetSnapshot</name>
    <message>
        <source>A value of type %1 cannot be stored</source>
        <translation>Un valor de tipo %1 no se puede guardar</translation>
    </message>
</context>
<context>
    <name>RecordSetWindow</name>
    <message>
        <source>A windowed query needs an order that ends in a unique column</source>
        <translation>Una consulta por ventanas necesita un orden que termine en una columna única</translation>
    </message>
    <message>
        <source>The record set is closed</source>
        <translation>El conjunto de registros está cerrado</translation>
    </message>
</context>
<context>
    <name>ReferenceCheck</name>
    <message>
        <source>The reference %1 could not be looked up in the reference database.</source>
        <translation>No se ha podido buscar la referencia %1 en la base de datos de referencias.</translation>
    </message>
    <message>
        <source>The log could not be searched for the reference %1.</source>
        <translation>No se ha podido buscar la referencia %1 en el log.</translation>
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
        <translation>%1 KB de %2 KB</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>No hay ningún servidor de actualización configurado.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 no se puede escribir.</translation>
    </message>
    <message>
        <source>The download took too long.</source>
        <translation>La descarga ha tardado demasiado.</translation>
    </message>
    <message>
        <source>The server&apos;s reply was too long or too slow.</source>
        <translation>La respuesta del servidor fue demasiado larga o demasiado lenta.</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>La descarga se canceló.</translation>
    </message>
    <message>
        <source>The download could not be kept whole.</source>
        <translation>La descarga no se ha podido guardar entera.</translation>
    </message>
    <message>
        <source>The update server answered with the status code %1.</source>
        <translation>El servidor de actualizaciones respondió con el código de estado %1.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to disk.</source>
        <translation>%1 no se ha podido volcar al disco.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>No se puede escribir en la carpeta %1.</translation>
    </message>
    <message>
        <source>The archive cannot be unpacked.</source>
        <translation>El archivo no se puede descomprimir.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 no se puede escribir: el disco está lleno.</translation>
    </message>
    <message numerus="yes">
        <source>The download is larger than %n bytes.</source>
        <translation>
            <numerusform>La descarga supera el %n byte.</numerusform>
            <numerusform>La descarga supera los %n bytes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The archive&apos;s abbeys.mdb is larger than the limit that an update may hold (%1 MB, and at most %n times its packed size).</source>
        <translation>
            <numerusform>El archivo abbeys.mdb del archivo comprimido supera el límite permitido para una actualización (%1 MB, y como máximo %n vez su tamaño comprimido).</numerusform>
            <numerusform>El archivo abbeys.mdb del archivo comprimido supera el límite permitido para una actualización (%1 MB, y como máximo %n veces su tamaño comprimido).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it gives nothing to read without waiting</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>no da nada que leer sin esperar</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>es mayor de %1 MB</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>no hay memoria suficiente para leerlo</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <extracomment>Why a file is not read; it follows the file&apos;s name.</extracomment>
        <translation>el archivo cambió mientras se leía</translation>
    </message>
</context>
<context>
    <name>SendMailCompose</name>
    <message>
        <source>The mail was not sent: the session ended without an answer.</source>
        <translation>El correo no se ha enviado: la sesión terminó sin respuesta.</translation>
    </message>
    <message>
        <source>Overflow: the attachments are too large for one mail.</source>
        <translation>Desbordamiento: los adjuntos son demasiado grandes para un solo correo.</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Dirección de e-mail del remitente ausente o no válida</translation>
    </message>
    <message>
        <source>Sending HTML requires MIME encoding</source>
        <translation>El envío en HTML requiere la codificación MIME</translation>
    </message>
    <message>
        <source>No Recipient E-mail Address Specified</source>
        <translation>No se ha indicado ninguna dirección de e-mail del destinatario</translation>
    </message>
    <message>
        <source>Too many recipients</source>
        <translation>Demasiados destinatarios</translation>
    </message>
    <message>
        <source>The name of the attachment %1 holds characters that a uuencoded mail cannot carry; send it with MIME encoding or rename the file.</source>
        <translation>El nombre del adjunto %1 contiene caracteres que un correo uuencode no puede transportar; envíelo con codificación MIME o cambie el nombre del archivo.</translation>
    </message>
    <message>
        <source>Socket not Open</source>
        <translation>Conexión no abierta</translation>
    </message>
    <message>
        <source>The file %1 cannot be attached: %2</source>
        <extracomment>%2 says why, as a phrase that follows the file&apos;s name.</extracomment>
        <translation>El archivo %1 no se puede adjuntar: %2</translation>
    </message>
    <message>
        <source>its size says it is empty, yet it gives bytes when read, as a file that the system makes while it is read does</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>su tamaño dice que está vacío, pero al leerlo da bytes, como un archivo que el sistema crea mientras se lee</translation>
    </message>
    <message>
        <source>the file changed while it was sent</source>
        <extracomment>Why a file cannot be attached; it follows the file&apos;s name.</extracomment>
        <translation>el archivo cambió mientras se enviaba</translation>
    </message>
</context>
<context>
    <name>SendMailSession</name>
    <message>
        <source>Timeout occurred: The SMTP Host did not respond to the request</source>
        <translation>Tiempo agotado: el servidor SMTP no ha respondido a la solicitud</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nombre del servidor POP3 no válido o ausente</translation>
    </message>
    <message>
        <source>The POP3 server did not accept the login (no &quot;+OK&quot; to the password), so the mail was not sent.</source>
        <translation>El servidor POP3 no aceptó el acceso (ningún &quot;+OK&quot; a la contraseña), así que el correo no se envió.</translation>
    </message>
    <message>
        <source>The mail server closed the connection.</source>
        <translation>El servidor de correo ha cerrado la conexión.</translation>
    </message>
    <message>
        <source>The connection to the mail server could not be opened.</source>
        <translation>No se ha podido abrir la conexión con el servidor de correo.</translation>
    </message>
    <message>
        <source>The mail server did not accept the connection.</source>
        <translation>El servidor de correo no aceptó la conexión.</translation>
    </message>
    <message>
        <source>The mail server did not accept this program&apos;s greeting (HELO or EHLO).</source>
        <translation>El servidor de correo no aceptó el saludo de este programa (HELO o EHLO).</translation>
    </message>
    <message>
        <source>The mail server did not start the encryption (STARTTLS).</source>
        <translation>El servidor de correo no inició el cifrado (STARTTLS).</translation>
    </message>
    <message>
        <source>The mail server did not accept the login.</source>
        <translation>El servidor de correo no aceptó el inicio de sesión.</translation>
    </message>
    <message>
        <source>The mail server did not accept the sender address %1.</source>
        <translation>El servidor de correo no aceptó la dirección del remitente %1.</translation>
    </message>
    <message>
        <source>The mail server did not accept the recipient %1.</source>
        <translation>El servidor de correo no aceptó el destinatario %1.</translation>
    </message>
    <message>
        <source>The mail server did not take the message (DATA).</source>
        <translation>El servidor de correo no se hizo cargo del mensaje (DATA).</translation>
    </message>
    <message>
        <source>The mail server did not accept the message.</source>
        <translation>El servidor de correo no aceptó el mensaje.</translation>
    </message>
    <message>
        <source>The mail server sent a reply to no command of this program, so the mail was stopped.</source>
        <translation>El servidor de correo envió una respuesta que no corresponde a ninguna orden de este programa, así que el correo se detuvo.</translation>
    </message>
    <message>
        <source>The mail sender has no connection to send through.</source>
        <translation>El remitente de correo no tiene ninguna conexión que usar.</translation>
    </message>
    <message>
        <source>The user name or the password holds a line break or a NUL character.</source>
        <translation>El nombre de usuario o la contraseña contiene un salto de línea o un carácter NUL.</translation>
    </message>
    <message>
        <source>The mail server offers no encryption (STARTTLS), so the login was not sent.</source>
        <translation>El servidor de correo no ofrece cifrado (STARTTLS), por lo que no se ha enviado el inicio de sesión.</translation>
    </message>
    <message>
        <source>Host Login Failed!</source>
        <translation>¡Inicio de sesión en el servidor fallido!</translation>
    </message>
    <message>
        <source>The mail server answered with a POP3 reply, so the mail was stopped.</source>
        <translation>El servidor de correo respondió con una respuesta POP3, así que el correo se detuvo.</translation>
    </message>
    <message>
        <source>The mail server asked for a login where this program had not offered one, so the mail was stopped and no user name or password was sent.</source>
        <translation>El servidor de correo pidió un inicio de sesión que este programa no había ofrecido, así que el envío se detuvo y no se enviaron ni el usuario ni la contraseña.</translation>
    </message>
    <message>
        <source>The POP3 server offers no encryption (STLS), so the login was not sent.</source>
        <translation>El servidor POP3 no ofrece cifrado (STLS), por lo que no se ha enviado el inicio de sesión.</translation>
    </message>
    <message>
        <source>The rest of the server&apos;s answer is not shown, since it answers the user name or the password.</source>
        <translation>El resto de la respuesta del servidor no se muestra, ya que responde al nombre de usuario o a la contraseña.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written.</source>
        <translation>El archivo de ajustes &quot;%1&quot; no se puede escribir.</translation>
    </message>
    <message>
        <source>The settings of &quot;%1&quot; in &quot;%2&quot; are damaged.</source>
        <translation>Los ajustes de &quot;%1&quot; en &quot;%2&quot; están dañados.</translation>
    </message>
    <message>
        <source>A setting needs a name.</source>
        <translation>Un ajuste necesita un nombre.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop&apos;s opener %2 is not installed.</source>
        <translation>&quot;%1&quot; no se puede abrir: el abridor del escritorio %2 no está instalado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2 did not start.</source>
        <translation>&quot;%1&quot; no se puede abrir: %2 no se ha iniciado.</translation>
    </message>
    <message>
        <source>%1 found no program that opens &quot;%2&quot; (exit code %3).</source>
        <translation>%1 no ha encontrado ningún programa que abra &quot;%2&quot; (código de salida %3).</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>El documento &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web link (http or https).</source>
        <translation>&quot;%1&quot; no es un enlace web (http o https).</translation>
    </message>
    <message>
        <source>The text file &quot;%1&quot; does not exist.</source>
        <translation>El archivo de texto &quot;%1&quot; no existe.</translation>
    </message>
</context>
<context>
    <name>ShowWrittenFile</name>
    <message>
        <source>No program opened the file. It has been saved as:</source>
        <translation>Ningún programa ha abierto el archivo. Se ha guardado como:</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The user&apos;s runtime folder could not be found.</source>
        <translation>No se ha encontrado la carpeta de ejecución del usuario.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created: permission denied.</source>
        <translation>El archivo de bloqueo %1 no se puede crear: permiso denegado.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be created.</source>
        <translation>El archivo de bloqueo %1 no se puede crear.</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>The sound %1 was not played: there is no sound output.</source>
        <translation>El sonido %1 no se ha reproducido: no hay salida de audio.</translation>
    </message>
    <message>
        <source>The sound %1 did not finish within %2 ms.</source>
        <translation>El sonido %1 no ha terminado en %2 ms.</translation>
    </message>
    <message>
        <source>The sound %1 could not be played.</source>
        <translation>El sonido %1 no se ha podido reproducir.</translation>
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
            <numerusform>Spots: %1, los más recientes; %n más antiguo se descartó (la lista guarda %2)</numerusform>
            <numerusform>Spots: %1, los más recientes; %n más antiguos se descartaron (la lista guarda %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Checking %1 in full before it is used: the file is not as this program left it at its last close (restored, put there by hand, written by another program, or the program did not end normally). A large log takes some minutes.</source>
        <translation>Comprobando %1 por completo antes de usarlo: el archivo no está como este programa lo dejó en su último cierre (restaurado, copiado a mano, escrito por otro programa, o el programa no terminó normalmente). Un registro grande tarda algunos minutos.</translation>
    </message>
</context>
<context>
    <name>SwlEntry</name>
    <message>
        <source>The QSO was not saved: %1</source>
        <translation>El QSO no se ha guardado: %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TheirWords</name>
    <message>
        <source>%1 reports: %2</source>
        <extracomment>%1 is the engine (the database engine, the print service), %2 its own English words.</extracomment>
        <translation>%1 informa: %2</translation>
    </message>
    <message>
        <source>The operating system reports: %1</source>
        <extracomment>%1 is the operating system&apos;s own words, in the system&apos;s language.</extracomment>
        <translation>El sistema operativo informa: %1</translation>
    </message>
</context>
<context>
    <name>Transaction</name>
    <message>
        <source>The transaction is not active</source>
        <translation>La transacción no está activa</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; was closed during the transaction; its work was rolled back</source>
        <translation>La base de datos &quot;%1&quot; se ha cerrado durante la transacción; su trabajo se ha deshecho</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; rolled the transaction back</source>
        <translation>La base de datos &quot;%1&quot; ha deshecho la transacción</translation>
    </message>
</context>
<context>
    <name>TypedTextRules</name>
    <message numerus="yes">
        <source>A call in this box holds at most %n characters.</source>
        <translation>
            <numerusform>Un indicativo en esta casilla tiene como máximo %n carácter.</numerusform>
            <numerusform>Un indicativo en esta casilla tiene como máximo %n caracteres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpgradeDatabaseSchema</name>
    <message>
        <source>The log database has no table %1</source>
        <translation>La base de datos de los logs no tiene la tabla %1</translation>
    </message>
</context>
<context>
    <name>WavInfo</name>
    <message>
        <source>The sound file %1 does not exist.</source>
        <translation>El archivo de sonido %1 no existe.</translation>
    </message>
    <message>
        <source>The sound file %1 cannot be opened: %2</source>
        <translation>El archivo de sonido %1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>The sound file %1 is not a usable WAV file: %2</source>
        <translation>El archivo de sonido %1 no es un archivo WAV utilizable: %2</translation>
    </message>
    <message>
        <source>the file is shorter than a RIFF header</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>el archivo es más corto que una cabecera RIFF</translation>
    </message>
    <message>
        <source>it is not a RIFF WAVE file</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>no es un archivo RIFF WAVE</translation>
    </message>
    <message>
        <source>cannot seek to offset %1</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>no se puede ir a la posición %1</translation>
    </message>
    <message>
        <source>the format chunk is too short</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>el bloque de formato es demasiado corto</translation>
    </message>
    <message>
        <source>the format chunk is cut off</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>el bloque de formato está cortado</translation>
    </message>
    <message>
        <source>the format chunk gives no playing rate</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>el bloque de formato no indica la frecuencia de reproducción</translation>
    </message>
    <message>
        <source>it has no format chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>no tiene bloque de formato</translation>
    </message>
    <message>
        <source>it has no data chunk</source>
        <extracomment>Why a sound file cannot be played; it follows the file&apos;s name.</extracomment>
        <translation>no tiene bloque de datos</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>The workbook %1 could not be started.</source>
        <translation>No se pudo empezar el libro %1.</translation>
    </message>
    <message>
        <source>The workbook %1 is already written.</source>
        <translation>El libro %1 ya está escrito.</translation>
    </message>
    <message>
        <source>The workbook has no sheet to write into.</source>
        <translation>El libro no tiene ninguna hoja en la que escribir.</translation>
    </message>
    <message>
        <source>Row %1, column %2 lies outside a sheet.</source>
        <translation>La fila %1, columna %2 queda fuera de una hoja.</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; could not be added.</source>
        <translation>La hoja &quot;%1&quot; no se ha podido añadir.</translation>
    </message>
    <message>
        <source>Row %1, column %2: not a valid date.</source>
        <translation>Fila %1, columna %2: no es una fecha válida.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be written: %2</source>
        <translation>El libro %1 no se pudo escribir: %2</translation>
    </message>
</context>
<context>
    <name>WorkbookCells</name>
    <message>
        <source>The sheet holds more text than can be read.</source>
        <translation>La hoja contiene más texto del que se puede leer.</translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, the cells %3 hold texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten them in a spreadsheet program, save the file again and choose that file.</source>
        <translation>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, las celdas %3 contienen textos de más de %n carácter, más de lo que cabe en una celda de una hoja de cálculo. Acórtelos en una hoja de cálculo, guarde de nuevo el archivo y elija ese archivo.</numerusform>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, las celdas %3 contienen textos de más de %n caracteres, más de lo que cabe en una celda de una hoja de cálculo. Acórtelos en una hoja de cálculo, guarde de nuevo el archivo y elija ese archivo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookFormulas</name>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose results the file does not hold, as the program that saved it did not calculate them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save it again and choose that file.</source>
        <translation>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, %n celda contiene una fórmula cuyo resultado el archivo no contiene, porque el programa que lo guardó no lo calculó (%3). Abra el archivo en una hoja de cálculo, deje que calcule las fórmulas, guárdelo de nuevo y elija ese archivo.</numerusform>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, %n celdas contienen fórmulas cuyos resultados el archivo no contiene, porque el programa que lo guardó no los calculó (%3). Abra el archivo en una hoja de cálculo, deje que calcule las fórmulas, guárdelo de nuevo y elija ese archivo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The workbook %1 cannot be read as it stands: in the sheet &quot;%2&quot;, %n cells hold formulas whose stored results are not their values, as the program that saved the file did not calculate them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose that file.</source>
        <translation>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, %n celda contiene una fórmula cuyo resultado guardado no es su valor, porque el programa que guardó el archivo no lo calculó (%3). Abra el archivo en una hoja de cálculo, guárdelo como libro .xlsx y elija ese archivo.</numerusform>
            <numerusform>El libro %1 no se puede leer tal como está: en la hoja &quot;%2&quot;, %n celdas contienen fórmulas cuyos resultados guardados no son sus valores, porque el programa que guardó el archivo no los calculó (%3). Abra el archivo en una hoja de cálculo, guárdelo como libro .xlsx y elija ese archivo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookPackage</name>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>El libro no contiene ninguna hoja.</translation>
    </message>
    <message>
        <source>The first sheet of the workbook cannot be found.</source>
        <translation>No se encuentra la primera hoja del libro.</translation>
    </message>
    <message>
        <source>The workbook lacks its part %1.</source>
        <translation>Al libro le falta su parte %1.</translation>
    </message>
    <message>
        <source>The part %1 of the workbook is damaged (%2).</source>
        <translation>La parte %1 del libro está dañada (%2).</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>el archivo cambió mientras se leía</translation>
    </message>
    <message>
        <source>a relationship holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una relación contiene un atributo dañado</translation>
    </message>
    <message>
        <source>a tag of the workbook holds a damaged attribute</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una etiqueta del libro contiene un atributo dañado</translation>
    </message>
</context>
<context>
    <name>WorkbookParts</name>
    <message>
        <source>a document type declaration is not allowed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>no se admite una declaración de tipo de documento</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be opened: %2</source>
        <translation>El libro %1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a workbook.</source>
        <translation>El archivo %1 no es un libro de hojas de cálculo.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be read: there is not enough memory for it.</source>
        <translation>El libro %1 no se puede leer: no hay memoria suficiente.</translation>
    </message>
</context>
<context>
    <name>WorkbookSharedStrings</name>
    <message>
        <source>a shared string holds an unknown entity</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>una cadena compartida contiene una entidad desconocida</translation>
    </message>
    <message>
        <source>a style holds a damaged attribute</source>
        <extracomment>Why a workbook&apos;s styles cannot be read.</extracomment>
        <translation>un estilo contiene un atributo dañado</translation>
    </message>
    <message numerus="yes">
        <source>a shared string is longer than %n characters</source>
        <extracomment>Why a workbook&apos;s shared strings cannot be read.</extracomment>
        <translation>
            <numerusform>una cadena compartida tiene más de %n carácter</numerusform>
            <numerusform>una cadena compartida tiene más de %n caracteres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookSheet</name>
    <message>
        <source>The sheet names a row outside a sheet.</source>
        <translation>La hoja indica una fila fuera de una hoja.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged row tag after row %1.</source>
        <translation>La hoja contiene una etiqueta de fila dañada después de la fila %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged value in row %1, column %2.</source>
        <translation>La hoja contiene un valor dañado en la fila %1, columna %2.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged column tag.</source>
        <translation>La hoja contiene una etiqueta de columna dañada.</translation>
    </message>
    <message>
        <source>The sheet holds the bad cell reference %1.</source>
        <translation>La hoja contiene la referencia de celda errónea %1.</translation>
    </message>
    <message>
        <source>The sheet holds a damaged cell tag after row %1.</source>
        <translation>La hoja contiene una etiqueta de celda dañada después de la fila %1.</translation>
    </message>
    <message>
        <source>The sheet names a cell outside a sheet.</source>
        <translation>La hoja indica una celda fuera de una hoja.</translation>
    </message>
    <message numerus="yes">
        <source>The sheet holds a damaged value in row %1, column %2: it is longer than %n characters.</source>
        <translation>
            <numerusform>La hoja contiene un valor dañado en la fila %1, columna %2: tiene más de %n carácter.</numerusform>
            <numerusform>La hoja contiene un valor dañado en la fila %1, columna %2: tiene más de %n caracteres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkbookXmlScanner</name>
    <message>
        <source>it ends inside a tag</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>termina dentro de una etiqueta</translation>
    </message>
    <message>
        <source>it ends before its elements are closed</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>termina antes de que se cierren sus elementos</translation>
    </message>
    <message>
        <source>a tag runs on for more than %1 MB without an end</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una etiqueta continúa durante más de %1 MB sin terminar</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <extracomment>Why a part of a workbook cannot be read; it follows the part&apos;s name.</extracomment>
        <translation>una etiqueta no tiene nombre</translation>
    </message>
</context>
<context>
    <name>WorkedCallFinder</name>
    <message>
        <source>The log database is not open.</source>
        <translation>La base de datos de los logs no está abierta.</translation>
    </message>
</context>
<context>
    <name>XlsReaderClient</name>
    <message>
        <source>The program&apos;s reader of .xls workbooks could not be started: %1</source>
        <translation>No se ha podido iniciar el lector de libros .xls del programa: %1</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.</source>
        <translation>No se ha podido leer el libro %1: el archivo está dañado o no es un libro .xls auténtico.</translation>
    </message>
    <message>
        <source>The file %1 is not an .xls workbook.</source>
        <translation>El archivo %1 no es un libro .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 is protected by a password.</source>
        <translation>El libro %1 está protegido con una contraseña.</translation>
    </message>
    <message>
        <source>The workbook %1 holds no sheet.</source>
        <translation>El libro %1 no contiene ninguna hoja.</translation>
    </message>
    <message>
        <source>The workbook %1 is damaged: it cannot be read as an .xls workbook.</source>
        <translation>El libro %1 está dañado: no se puede leer como libro .xls.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reading took more processor time than a file of its size may take.</source>
        <translation>No se ha podido leer el libro %1: su lectura ha requerido más tiempo de procesador del que corresponde a un archivo de su tamaño.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>el archivo cambió mientras se leía</translation>
    </message>
    <message>
        <source>The program&apos;s reader of .xls workbooks (kestrelog-xlsreader) is missing from its folder.</source>
        <translation>Falta el lector de libros .xls del programa (kestrelog-xlsreader) en su carpeta.</translation>
    </message>
    <message>
        <source>The workbook %1 could not be read: its reader stopped responding.</source>
        <translation>No se ha podido leer el libro %1: su lector ha dejado de responder.</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>El archivo %1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a zip archive.</source>
        <translation>El archivo %1 no es un archivo zip.</translation>
    </message>
    <message>
        <source>The archive %1 is split over several disks.</source>
        <translation>El archivo %1 está repartido en varios discos.</translation>
    </message>
    <message>
        <source>The archive %1 is truncated or damaged.</source>
        <translation>El archivo %1 está cortado o dañado.</translation>
    </message>
    <message>
        <source>The archive %1 cannot be read.</source>
        <translation>El archivo %1 no se puede leer.</translation>
    </message>
    <message>
        <source>The central directory of %1 is damaged.</source>
        <translation>El directorio central de %1 está dañado.</translation>
    </message>
    <message>
        <source>The entry %1 has no valid local header.</source>
        <translation>La entrada %1 no tiene una cabecera local válida.</translation>
    </message>
    <message>
        <source>The entry %1 is truncated.</source>
        <translation>La entrada %1 está cortada.</translation>
    </message>
    <message>
        <source>No archive is open.</source>
        <translation>No hay ningún archivo abierto.</translation>
    </message>
    <message>
        <source>The entry %1 is encrypted.</source>
        <translation>La entrada %1 está cifrada.</translation>
    </message>
    <message>
        <source>The compression method of %1 is not supported.</source>
        <translation>El método de compresión de %1 no es compatible.</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>La entrada %1 supera el límite de %2 MB.</translation>
    </message>
    <message>
        <source>The entry %1 is damaged.</source>
        <translation>La entrada %1 está dañada.</translation>
    </message>
    <message>
        <source>The entry %1 could not be written.</source>
        <translation>La entrada %1 no se ha podido escribir.</translation>
    </message>
    <message>
        <source>The archive holds no such entry.</source>
        <translation>El archivo no contiene esa entrada.</translation>
    </message>
    <message numerus="yes">
        <source>The archive %1 holds more than %n entries.</source>
        <translation>
            <numerusform>El archivo %1 contiene más de %n entrada.</numerusform>
            <numerusform>El archivo %1 contiene más de %n entradas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it would expand more than %n times.</source>
        <translation>
            <numerusform>La entrada %1 supera el límite: se expandiría más de %n vez.</numerusform>
            <numerusform>La entrada %1 supera el límite: se expandiría más de %n veces.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The entry %1 is larger than the limit: it expands past the %n bytes that the archive states.</source>
        <translation>
            <numerusform>La entrada %1 supera el límite: se expande más allá del %n byte que declara el archivo.</numerusform>
            <numerusform>La entrada %1 supera el límite: se expande más allá de los %n bytes que declara el archivo.</numerusform>
        </translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit: it expands past the %2 MB that the archive states.</source>
        <translation>La entrada %1 supera el límite: se expande más allá de los %2 MB que declara el archivo.</translation>
    </message>
</context>
<context>
    <name>ZipExtractionClass</name>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>No se puede escribir en la carpeta %1.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>El archivo %1 no se puede escribir.</translation>
    </message>
    <message>
        <source>Zlib is not installed</source>
        <translation>Zlib no está instalada</translation>
    </message>
    <message>
        <source>The file %1 doesn&apos;t exist</source>
        <translation>El archivo %1 no existe</translation>
    </message>
    <message>
        <source>The file %1 is not a Zip file</source>
        <translation>El archivo %1 no es un archivo Zip</translation>
    </message>
    <message>
        <source>The compression Method for %1 is unsupported</source>
        <translation>El método de compresión de %1 no es compatible</translation>
    </message>
    <message>
        <source>Data checksum error in %1</source>
        <translation>Error en la suma de comprobación de los datos de %1</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole.</source>
        <translation>El archivo %1 no se ha podido escribir entero.</translation>
    </message>
    <message>
        <source>Can&apos;t remove the file %1</source>
        <translation>No se puede eliminar el archivo %1</translation>
    </message>
    <message>
        <source>There is no Zip File Open</source>
        <translation>No hay ningún archivo Zip abierto</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>The name %1 leaves the folder %2</source>
        <translation>El nombre %1 sale de la carpeta %2</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder %1 for the entry %2</source>
        <translation>No se puede crear la carpeta %1 para la entrada %2</translation>
    </message>
    <message>
        <source>The file %1 already exists</source>
        <translation>El archivo %1 ya existe</translation>
    </message>
    <message>
        <source>The archive holds no %1</source>
        <translation>El archivo no contiene %1</translation>
    </message>
    <message>
        <source>The entry %1 is larger than the limit of %2 MB.</source>
        <translation>La entrada %1 supera el límite de %2 MB.</translation>
    </message>
    <message>
        <source>The file %1 could not be written whole: the disk is full.</source>
        <translation>El archivo %1 no se ha podido escribir entero: el disco está lleno.</translation>
    </message>
</context>
<context>
    <name>clsSendMail</name>
    <message>
        <source>Invalid Bcc: Recipient E-mail Address</source>
        <translation>Dirección de e-mail del destinatario en Cco: no válida</translation>
    </message>
    <message>
        <source>Invalid Cc: Recipient E-mail Address</source>
        <translation>Dirección de e-mail del destinatario en Cc: no válida</translation>
    </message>
    <message>
        <source>Missing or Invalid Sender E-mail Address</source>
        <translation>Dirección de e-mail del remitente ausente o no válida</translation>
    </message>
    <message>
        <source>Missing or Invalid Recipient E-mail Address</source>
        <translation>Dirección de e-mail del destinatario ausente o no válida</translation>
    </message>
    <message>
        <source>Invalid or Missing POP3 Host Name</source>
        <translation>Nombre del servidor POP3 no válido o ausente</translation>
    </message>
    <message>
        <source>Invalid or Missing SMTP Host Name</source>
        <translation>Nombre del servidor SMTP no válido o ausente</translation>
    </message>
    <message>
        <source>Invalid Remote Port</source>
        <translation>Puerto remoto no válido</translation>
    </message>
    <message>
        <source>The file you tried to attach does not exist</source>
        <translation>El archivo que ha intentado adjuntar no existe</translation>
    </message>
    <message>
        <source>A Cc: display name must not hold a line break or a NUL character.</source>
        <translation>Un nombre visible en Cc: no debe contener un salto de línea ni un carácter NUL.</translation>
    </message>
    <message>
        <source>The sender&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>El nombre visible del remitente no debe contener un salto de línea ni un carácter NUL.</translation>
    </message>
    <message>
        <source>A recipient&apos;s display name must not hold a line break or a NUL character.</source>
        <translation>El nombre visible de un destinatario no debe contener un salto de línea ni un carácter NUL.</translation>
    </message>
    <message>
        <source>The reply-to address must not hold a line break or a NUL character.</source>
        <translation>La dirección de respuesta no debe contener un salto de línea ni un carácter NUL.</translation>
    </message>
    <message>
        <source>The subject must not hold a line break or a NUL character.</source>
        <translation>El asunto no debe contener un salto de línea ni un carácter NUL.</translation>
    </message>
</context>
</TS>
