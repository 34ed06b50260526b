<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L</source>
        <translation>I</translation>
    </message>
    <message>
        <source>R</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>title</comment>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Unload</source>
        <comment>title</comment>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Pre-load</source>
        <translation>Precargar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The motors have been disabled</source>
        <translation>Los motores están desactivados</translation>
    </message>
    <message>
        <source>Do you want to move X/Y axis origin?</source>
        <translation>¿Mover los ejes X/Y al origen?</translation>
    </message>
    <message>
        <source>Do you want to move Z axis origin?</source>
        <translation>¿Mover el eje Z al origen?</translation>
    </message>
    <message>
        <source>Press &quot;OK&quot; button to finish operation.</source>
        <translation>Pulse «Aceptar» para terminar.</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>When hot end reaches target temperature,</source>
        <translation>Cuando la boquilla alcance la temperatura objetivo,</translation>
    </message>
    <message>
        <source>press &quot;Load&quot; button to continue.</source>
        <translation>pulse «Cargar» para continuar.</translation>
    </message>
    <message>
        <source>press &quot;Unload&quot; button to continue.</source>
        <translation>pulse «Descargar» para continuar.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button</source>
        <translation>Pulse «Precargar»</translation>
    </message>
    <message>
        <source>to pre-load filament.</source>
        <translation>para precargar el filamento.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button to pre-load filament.</source>
        <translation>Pulse «Precargar» para precargar el filamento.</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Se está imprimiendo otro archivo, espere.</translation>
    </message>
    <message>
        <source>Right Extruder</source>
        <translation>Extrusor derecho</translation>
    </message>
    <message>
        <source>Left Extruder</source>
        <translation>Extrusor izquierdo</translation>
    </message>
    <message>
        <source>Primary Extruder</source>
        <translation>Extrusor</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Feed the filament into the left nozzle.</source>
        <translation>Meta el filamento en la boquilla izquierda.</translation>
    </message>
    <message>
        <source>Feed the filament into the nozzle.</source>
        <translation>Meta el filamento en la boquilla.</translation>
    </message>
    <message>
        <source>Feed the filament into the right nozzle.</source>
        <translation>Meta el filamento en la boquilla derecha.</translation>
    </message>
    <message>
        <source>Pull the filament out gently.</source>
        <translation>Retire el filamento con cuidado.</translation>
    </message>
    <message>
        <source>Corner 1: turn the knob until a sheet of paper just drags.</source>
        <translation>Esquina 1: gire la rueda hasta que el papel roce.</translation>
    </message>
    <message>
        <source>Corner 2: turn the knob until a sheet of paper just drags.</source>
        <translation>Esquina 2: gire la rueda hasta que el papel roce.</translation>
    </message>
    <message>
        <source>Corner 3: turn the knob until a sheet of paper just drags.</source>
        <translation>Esquina 3: gire la rueda hasta que el papel roce.</translation>
    </message>
    <message>
        <source>Corner 4: turn the knob until a sheet of paper just drags.</source>
        <translation>Esquina 4: gire la rueda hasta que el papel roce.</translation>
    </message>
    <message>
        <source>Centre: check that a sheet of paper just drags.</source>
        <translation>Centro: compruebe que el papel roce ligeramente.</translation>
    </message>
    <message>
        <source>10.0mm</source>
        <translation>10.0mm</translation>
    </message>
    <message>
        <source>1.0mm</source>
        <translation>1.0mm</translation>
    </message>
    <message>
        <source>0.1mm</source>
        <translation>0.1mm</translation>
    </message>
</context>
</TS>
