<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>PID settings update failed!</source>
        <translation>¡Error al actualizar los ajustes PID!</translation>
    </message>
    <message>
        <source>Error: Invalid extruder</source>
        <translation>Error: extrusor no válido</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Firmware update successfully!</source>
        <translation>¡Firmware actualizado!</translation>
    </message>
    <message>
        <source>Update Failed: </source>
        <translation>Error de actualización: </translation>
    </message>
</context>
</TS>
