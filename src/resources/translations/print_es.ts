<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Local storage</source>
        <translation>Almacenamiento local</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>Memoria USB</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>button_print</comment>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close print panel</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Do you want to delete this model?</source>
        <translation>¿Desea eliminar este modelo?</translation>
    </message>
    <message>
        <source>Do you want to delete this files or folders?</source>
        <translation>¿Eliminar estos archivos o carpetas?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Name specified already exists</source>
        <translation>El nombre ya existe</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>Máximo %1 caracteres</translation>
    </message>
    <message>
        <source>Uploading Queue</source>
        <translation>Cola de subida</translation>
    </message>
    <message>
        <source>Temp Task</source>
        <translation>Tareas interrumpidas</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Panel de control</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Cola de</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>subida</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>temptask</comment>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>temptask</comment>
        <translation>interrumpidas</translation>
    </message>
    <message>
        <source>Dash</source>
        <comment>dashboard</comment>
        <translation>Panel de</translation>
    </message>
    <message>
        <source>board</source>
        <comment>dashboard</comment>
        <translation>control</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>temptask</comment>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>temptask</comment>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close summary panel</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Filter by Tag</source>
        <translation>Filtrar por etiqueta</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>Restante:</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>Progreso: %1%</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Tiempo: %1 / %2</translation>
    </message>
    <message>
        <source>Print Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Material Used</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>File Printed</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Real Print Time: %1</source>
        <translation>Tiempo real: %1</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0 Flash Drive is recommended.</source>
        <translation>Se recomienda una memoria USB 2.0 con formato FAT32.</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0</source>
        <translation>Se recomienda una memoria</translation>
    </message>
    <message>
        <source>Flash Drive is recommended.</source>
        <translation>USB 2.0 con formato FAT32.</translation>
    </message>
    <message>
        <source>Files or folders is copying...</source>
        <translation>Copiando archivos o carpetas...</translation>
    </message>
    <message>
        <source>Files or folders is moving...</source>
        <translation>Moviendo archivos o carpetas...</translation>
    </message>
    <message>
        <source>Updating firmware...</source>
        <translation>Actualizando firmware...</translation>
    </message>
    <message>
        <source>File name: </source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>Date Modified: %1</source>
        <translation>Modificado: %1</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>Plantilla: %1</translation>
    </message>
    <message>
        <source>Layer height: %1 mm</source>
        <translation>Altura de capa: %1 mm</translation>
    </message>
    <message>
        <source>Shell width: %1 mm</source>
        <translation>Grosor de pared: %1 mm</translation>
    </message>
    <message>
        <source>Shells: %1</source>
        <translation>Paredes: %1</translation>
    </message>
    <message>
        <source>Infill: %1 %</source>
        <translation>Relleno: %1 %</translation>
    </message>
    <message>
        <source>Infill speed: %1 mm/s</source>
        <translation>Velocidad de relleno: %1 mm/s</translation>
    </message>
    <message>
        <source>Estimated print time: </source>
        <translation>Tiempo estimado: </translation>
    </message>
    <message>
        <source>Estimated filament used: %1 g</source>
        <translation>Filamento estimado: %1 g</translation>
    </message>
    <message>
        <source>Estimated left filament used: %1 g</source>
        <translation>Filamento izquierdo: %1 g</translation>
    </message>
    <message>
        <source>Estimated right filament used: %1 g</source>
        <translation>Filamento derecho: %1 g</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Se está imprimiendo otro archivo, espere.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>La impresora está ocupada.</translation>
    </message>
    <message>
        <source>Please update firmware when printer is idle.</source>
        <translation>Actualice el firmware con la impresora inactiva.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>¡El archivo de impresión no existe!</translation>
    </message>
    <message>
        <source>File selected does not end with &quot;.gcode&quot;!</source>
        <translation>¡El archivo elegido no termina en &quot;.gcode&quot;!</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>File copying is failed!</source>
        <translation>¡Error al copiar!</translation>
    </message>
    <message>
        <source>File moving is failed!</source>
        <translation>¡Error al mover!</translation>
    </message>
    <message>
        <source>A folder cannot go into itself.</source>
        <translation>Una carpeta no puede ir dentro de sí misma.</translation>
    </message>
    <message>
        <source>File copying is completed!</source>
        <translation>¡Copia completada!</translation>
    </message>
    <message>
        <source>File moving is completed!</source>
        <translation>¡Movimiento completado!</translation>
    </message>
    <message>
        <source>Folder name is empty</source>
        <translation>El nombre de la carpeta está vacío</translation>
    </message>
    <message>
        <source>Folder name cannot start with &quot;.&quot;</source>
        <translation>El nombre no puede empezar por &quot;.&quot;</translation>
    </message>
    <message>
        <source>Name cannot contain &quot;/&quot;</source>
        <translation>El nombre no puede contener &quot;/&quot;</translation>
    </message>
    <message>
        <source>Folder specified already exists</source>
        <translation>La carpeta ya existe</translation>
    </message>
    <message>
        <source>Name specified is empty</source>
        <translation>El nombre está vacío</translation>
    </message>
    <message>
        <source>Cannot rename this folder</source>
        <translation>No se puede renombrar la carpeta</translation>
    </message>
    <message>
        <source>Cannot rename this file</source>
        <translation>No se puede renombrar el archivo</translation>
    </message>
</context>
</TS>
