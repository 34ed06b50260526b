<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Cloud Account bind successfully</source>
        <translation>Cuenta en la nube vinculada correctamente</translation>
    </message>
    <message>
        <source>Internal server error</source>
        <translation>Error interno del servidor</translation>
    </message>
    <message>
        <source>Token is expired</source>
        <translation>El token ha caducado</translation>
    </message>
    <message>
        <source>Signature error</source>
        <translation>Error de firma</translation>
    </message>
    <message>
        <source>Invalid username or password</source>
        <translation>Usuario o contraseña no válidos</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Error de red</translation>
    </message>
    <message>
        <source>Cloud Account bind failed</source>
        <translation>Error al vincular la cuenta en la nube</translation>
    </message>
</context>
</TS>
