<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MainWindow</name>
    <message>
        <source>KWQUI_installer</source>
        <translation>KWQUI_installer</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Update to version: %1.%2.%3.%4</source>
        <translation>Update to version: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Current version: %1.%2.%3.%4</source>
        <translation>Current version: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Kelvo3D Updater</source>
        <translation>Kelvo3D Updater</translation>
    </message>
    <message>
        <source>Software is updating...</source>
        <translation>Software is updating...</translation>
    </message>
    <message>
        <source>Update Successfully</source>
        <translation>Update Successfully</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Update Failed</translation>
    </message>
</context>
</TS>
