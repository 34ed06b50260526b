<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>WLAN Error</source>
        <translation>Erreur WLAN</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>Impossible de rejoindre le WLAN</translation>
    </message>
</context>
</TS>
