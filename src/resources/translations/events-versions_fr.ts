<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo Touch: New version %1 is available!</source>
        <translation>Kelvo Touch : nouvelle version %1 disponible !</translation>
    </message>
    <message>
        <source>Firmware: New version %1 is available!</source>
        <translation>Micrologiciel : nouvelle version %1 disponible !</translation>
    </message>
</context>
</TS>
