<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation>la tarea actual</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation>Recuperar la tarea actual</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation>Reiniciar la tarea actual</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation>Cancelar la tarea actual</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation>Revise el hardware y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>¡Error de placa!</translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation>Revise el hardware y reinicie.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>Crear contraseña</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Contraseña demasiado corta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Prueba de color</translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation>Prueba táctil</translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation>Prueba WiFi</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>Prueba Ethernet</translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation>Prueba USB</translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation>Prueba SD</translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation>No lo use hasta que la pantalla se apague</translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation>Archivo: %1</translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation>Progreso: %1 %</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Tiempo: %1 / %2</translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation>Altura: %1 %</translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation>¡Corte de energía en la última impresión!</translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation>¡Error de serie en la última impresión!</translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation>¡Error de archivo en la última impresión!</translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation>Elija una operación abajo.</translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation>en la última impresión!</translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation>Corte de energía</translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation>Error de serie</translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation>Elija una operación</translation>
    </message>
    <message>
        <source>from below.</source>
        <translation>abajo.</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation>Conectando al puerto…</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Notas de la versión de Kelvo Touch</translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation>Notas del firmware</translation>
    </message>
    <message>
        <source>New Message</source>
        <translation>Mensaje nuevo</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>Preparando la impresión…</translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation>Cargando el archivo…</translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation>Toque para desbloquear</translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation>Boquilla I</translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation>Boquilla</translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation>Boquilla D</translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation>Cama</translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation>Boq. I</translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation>Boq. D</translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation>Boquilla</translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation>Cama</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation>Tiempo rest.</translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation>Exportar registro a un medio</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>Memoria USB</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation>¡Contraseña incorrecta!</translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation>La impresora se reiniciará</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation>¡No se detecta la tarjeta SD!</translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation>¡No se puede escribir en la carpeta!</translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation>¡No se pudo guardar el registro!</translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation>¡El registro no se puede releer!</translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation>¡Registro guardado!</translation>
    </message>
</context>
</TS>
