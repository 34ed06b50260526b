<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo Touch: New version %1 is available!</source>
        <translation>Kelvo Touch: ¡nueva versión %1 disponible!</translation>
    </message>
    <message>
        <source>Firmware: New version %1 is available!</source>
        <translation>Firmware: ¡nueva versión %1 disponible!</translation>
    </message>
</context>
</TS>
