<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Printer is shutting down</source>
        <translation>La impresora se está apagando</translation>
    </message>
    <message>
        <source>State: Connected, You can view camera preview by Cutwright.</source>
        <translation>Estado: conectado, vea la cámara en Cutwright.</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>Estado: conectado</translation>
    </message>
    <message>
        <source>You can view camera preview by Cutwright.</source>
        <translation>Vea la cámara en Cutwright.</translation>
    </message>
    <message>
        <source>You can view camera preview</source>
        <translation>Puede ver la cámara</translation>
    </message>
    <message>
        <source>by Cutwright.</source>
        <translation>en Cutwright.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>Chino simplificado</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruso</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Size: %1 MB</source>
        <translation>Tamaño: %1 MB</translation>
    </message>
    <message>
        <source>Dump file save failed.</source>
        <translation>No se pudo guardar el archivo de volcado.</translation>
    </message>
    <message>
        <source>Dump file save completed.</source>
        <translation>Archivo de volcado guardado.</translation>
    </message>
    <message>
        <source>Please go to &apos;Temp Task&apos; to continue this task.</source>
        <translation>Vaya a «Tarea temp» para continuar esta tarea.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Tune</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilidades</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Encountered problem? Press here to enter safe mode.</source>
        <translation>¿Algún problema? Pulse aquí para entrar en modo seguro.</translation>
    </message>
    <message>
        <source>Encountered problem?</source>
        <translation>¿Algún problema?</translation>
    </message>
    <message>
        <source>Press here to enter safe mode.</source>
        <translation>Pulse aquí para el modo seguro.</translation>
    </message>
    <message>
        <source>Task finished! Please take the models off the bed.</source>
        <translation>¡Tarea terminada! Retire los modelos de la cama.</translation>
    </message>
    <message>
        <source>Task finished!</source>
        <translation>¡Tarea terminada!</translation>
    </message>
    <message>
        <source>Please take the models off the bed.</source>
        <translation>Retire los modelos de la cama.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>Nombre de carpeta</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Renombrar carpeta</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Renombrar archivo</translation>
    </message>
    <message>
        <source>L-Nozzle|R-Nozzle|Heatbed</source>
        <translation>Boquilla I|Boquilla D|Cama</translation>
    </message>
    <message>
        <source>Nozzle|Heatbed</source>
        <translation>Boquilla|Cama</translation>
    </message>
    <message>
        <source>Move Axis  ·  Extrude</source>
        <translation>Mover ejes  ·  Extruir</translation>
    </message>
    <message>
        <source>%1d %2h %3m</source>
        <translation>%1d %2h %3min</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1h %2min</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 MB/s</translation>
    </message>
</context>
</TS>
