<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo3D Restore</source>
        <translation>Kelvo3D Restore</translation>
    </message>
    <message>
        <source>System is restoring factory settings...</source>
        <translation>System is restoring factory settings...</translation>
    </message>
    <message>
        <source>Restore Successfully</source>
        <translation>Restore Successfully</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Restore Failed</translation>
    </message>
</context>
</TS>
