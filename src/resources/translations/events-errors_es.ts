<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial port not found!</source>
        <translation>¡Puerto serie no encontrado!</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>La impresora está ocupada.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>¡El archivo de impresión no existe!</translation>
    </message>
    <message>
        <source>Print file is not readable!</source>
        <translation>¡El archivo de impresión no se puede leer!</translation>
    </message>
    <message>
        <source>Invalid print file!</source>
        <translation>¡Archivo de impresión no válido!</translation>
    </message>
    <message>
        <source>File is empty!</source>
        <translation>¡El archivo está vacío!</translation>
    </message>
    <message>
        <source>Serial port is not open!</source>
        <translation>¡El puerto serie no está abierto!</translation>
    </message>
    <message>
        <source>File invalid!</source>
        <translation>¡Archivo no válido!</translation>
    </message>
    <message>
        <source>File reset error!</source>
        <translation>¡Error al reiniciar el archivo!</translation>
    </message>
    <message>
        <source>File invalid during printing restart!</source>
        <translation>¡Archivo no válido al reiniciar la impresión!</translation>
    </message>
    <message>
        <source>File reset error during printing restart!</source>
        <translation>¡Error al reiniciar el archivo al reiniciar la impresión!</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Error de red: %1</translation>
    </message>
    <message>
        <source>File error: %1</source>
        <translation>Error de archivo: %1</translation>
    </message>
    <message>
        <source>KWQUI</source>
        <translation>KWQUI</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Board disconnected</source>
        <translation>Placa desconectada</translation>
    </message>
    <message>
        <source>Board port not found</source>
        <translation>Puerto no encontrado</translation>
    </message>
    <message>
        <source>Cannot open port</source>
        <translation>No se abre el puerto</translation>
    </message>
    <message>
        <source>Board does not answer</source>
        <translation>La placa no responde</translation>
    </message>
    <message>
        <source>No acknowledgement</source>
        <translation>Sin confirmación</translation>
    </message>
    <message>
        <source>Board restarted</source>
        <translation>Placa reiniciada</translation>
    </message>
    <message>
        <source>Serial error: %1.</source>
        <translation>Error de serie: %1.</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>¡Error de placa!</translation>
    </message>
    <message>
        <source>Board error: %1</source>
        <translation>Error de placa: %1</translation>
    </message>
    <message>
        <source>File trouble within resending!</source>
        <translation>¡Problema de archivo al reenviar!</translation>
    </message>
    <message>
        <source>File trouble!</source>
        <translation>¡Problema de archivo!</translation>
    </message>
    <message>
        <source>Printer is shutting down</source>
        <translation>La impresora se está apagando</translation>
    </message>
</context>
</TS>
