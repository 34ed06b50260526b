<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Máquina</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>WLAN</source>
        <comment>tab2-list</comment>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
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
        <source>Must have at most %1 characters</source>
        <translation>Máximo %1 caracteres</translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation>¿Grabar este firmware?</translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation>Sus comentarios son bienvenidos.</translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation>Comentarios a %1.</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation>2024 Kelvo3D. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation>d MMM yyyy hh:mm</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation>Nota: la zona horaria se aplica tras reiniciar.</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation>Nota: la zona horaria</translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation>se aplica tras reiniciar.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation>Espacio libre</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Más ajustes</translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation>¿Reiniciar la impresora?</translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation>El ajuste de boquillas</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>se aplica tras reiniciar.</translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation>Boquillas: tras reiniciar.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>La impresora está ocupada.</translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation>Cambie la fecha cuando esté libre.</translation>
    </message>
    <message>
        <source>Time zone file does not exist.</source>
        <translation>El archivo de zona horaria no existe.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>N.º de boquillas</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Notas de la versión de Kelvo Touch</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Contraseña no válida</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Contraseña demasiado corta</translation>
    </message>
    <message>
        <source>Username is too short</source>
        <translation>Usuario demasiado corto</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing,</source>
        <translation>Iniciando Ethernet,</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>espere...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing, please wait...</source>
        <translation>Iniciando Ethernet, espere...</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>Estado: conectado</translation>
    </message>
    <message>
        <source>State: Not Connected</source>
        <translation>Estado: no conectado</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Router</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>Servidor DNS</translation>
    </message>
    <message>
        <source>IPV4 Configuration:</source>
        <translation>Configuración IPv4:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>Router:</source>
        <translation>Router:</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>Servidor DNS:</translation>
    </message>
    <message>
        <source>Connecting to Ethernet...</source>
        <translation>Conectando a Ethernet...</translation>
    </message>
    <message>
        <source>Invalid IP Address!</source>
        <translation>¡Dirección IP no válida!</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask!</source>
        <translation>¡Máscara no válida!</translation>
    </message>
    <message>
        <source>Invalid Router!</source>
        <translation>¡Router no válido!</translation>
    </message>
    <message>
        <source>Invalid IP Address</source>
        <translation>Dirección IP no válida</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask</source>
        <translation>Máscara no válida</translation>
    </message>
    <message>
        <source>Invalid Router</source>
        <translation>Router no válido</translation>
    </message>
    <message>
        <source>Invalid DNS Address</source>
        <translation>Dirección DNS no válida</translation>
    </message>
    <message>
        <source>WLAN module is initializing, please wait...</source>
        <translation>El módulo WLAN se está iniciando, espere...</translation>
    </message>
    <message>
        <source>WLAN module is initializing,</source>
        <translation>El módulo WLAN se está iniciando,</translation>
    </message>
    <message>
        <source>Add Other Network</source>
        <translation>Añadir otra red</translation>
    </message>
    <message>
        <source>WLAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Choose A Network...</source>
        <translation>Elija una red...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>Nombre de la red</translation>
    </message>
    <message>
        <source>Do you want to delete this network?</source>
        <translation>¿Desea eliminar esta red?</translation>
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
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>No se pudo conectar a la WLAN</translation>
    </message>
    <message>
        <source>Network name is too short</source>
        <translation>Nombre de red demasiado corto</translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation>La red ya existe</translation>
    </message>
    <message>
        <source>Do you want to delete &quot;%1&quot;?</source>
        <translation>¿Desea eliminar «%1»?</translation>
    </message>
    <message>
        <source>Power off WLAN...</source>
        <translation>Apagando WLAN...</translation>
    </message>
    <message>
        <source>Factory Test</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>%1 v</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Language setting will take effect after restart.</source>
        <translation>El idioma tendrá efecto tras reiniciar.</translation>
    </message>
    <message>
        <source>Language setting will</source>
        <translation>El cambio de idioma</translation>
    </message>
</context>
</TS>
