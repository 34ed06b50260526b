<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>State: Take failed,</source>
        <translation>Estado: error al tomar la foto,</translation>
    </message>
    <message>
        <source>State: Take ok</source>
        <translation>Estado: foto tomada</translation>
    </message>
    <message>
        <source>State: Take failed, camera server is not found</source>
        <translation>Estado: error al tomar la foto, no se encuentra el servidor de la cámara</translation>
    </message>
    <message>
        <source>camera server is not found</source>
        <translation>no se encuentra el servidor de la cámara</translation>
    </message>
    <message>
        <source>State: Take failed, photo fetch error</source>
        <translation>Estado: error al tomar la foto, error al obtener la foto</translation>
    </message>
    <message>
        <source>State: Take failed, photo not exist</source>
        <translation>Estado: error al tomar la foto, la foto no existe</translation>
    </message>
    <message>
        <source>State: Take failed, photo invalid</source>
        <translation>Estado: error al tomar la foto, foto no válida</translation>
    </message>
    <message>
        <source>State: Take failed, photo is not readable</source>
        <translation>Estado: error al tomar la foto, la foto no se puede leer</translation>
    </message>
    <message>
        <source>State: Take failed, photo resolution mismatch</source>
        <translation>Estado: error al tomar la foto, la resolución de la foto no coincide</translation>
    </message>
    <message>
        <source>photo resolution mismatch</source>
        <translation>la resolución de la foto no coincide</translation>
    </message>
    <message>
        <source>State: Take failed, file resolution mismatch</source>
        <translation>Estado: error al tomar la foto, la resolución del archivo no coincide</translation>
    </message>
    <message>
        <source>file resolution mismatch</source>
        <translation>la resolución del archivo no coincide</translation>
    </message>
    <message>
        <source>State: Freezing, please press disconnect button and replug the camera.</source>
        <translation>Estado: imagen congelada, pulse el botón de desconexión y vuelva a conectar la cámara.</translation>
    </message>
    <message>
        <source>State: Freezing,</source>
        <translation>Estado: imagen congelada,</translation>
    </message>
    <message>
        <source>Please press disconnect button</source>
        <translation>Pulse el botón de desconexión</translation>
    </message>
    <message>
        <source>and replug the camera.</source>
        <translation>y vuelva a conectar la cámara.</translation>
    </message>
    <message>
        <source>Please press disconnect button and replug the camera.</source>
        <translation>Pulse el botón de desconexión y vuelva a conectar la cámara.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
</context>
</TS>
