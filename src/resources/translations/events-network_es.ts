<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>WLAN Error</source>
        <translation>Error de WLAN</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>No se pudo conectar a la WLAN</translation>
    </message>
</context>
</TS>
