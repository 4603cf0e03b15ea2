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
</TS>
