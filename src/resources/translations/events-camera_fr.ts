<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>State: Take failed,</source>
        <translation>État : échec de la prise de vue,</translation>
    </message>
    <message>
        <source>State: Take ok</source>
        <translation>État : photo prise</translation>
    </message>
    <message>
        <source>State: Take failed, camera server is not found</source>
        <translation>État : échec de la prise de vue, serveur de caméra introuvable</translation>
    </message>
    <message>
        <source>camera server is not found</source>
        <translation>serveur de caméra introuvable</translation>
    </message>
    <message>
        <source>State: Take failed, photo fetch error</source>
        <translation>État : échec de la prise de vue, erreur de récupération de la photo</translation>
    </message>
    <message>
        <source>State: Take failed, photo not exist</source>
        <translation>État : échec de la prise de vue, photo inexistante</translation>
    </message>
    <message>
        <source>State: Take failed, photo invalid</source>
        <translation>État : échec de la prise de vue, photo non valide</translation>
    </message>
    <message>
        <source>State: Take failed, photo is not readable</source>
        <translation>État : échec de la prise de vue, photo illisible</translation>
    </message>
    <message>
        <source>State: Take failed, photo resolution mismatch</source>
        <translation>État : échec de la prise de vue, résolution de la photo incorrecte</translation>
    </message>
    <message>
        <source>photo resolution mismatch</source>
        <translation>résolution de la photo incorrecte</translation>
    </message>
    <message>
        <source>State: Take failed, file resolution mismatch</source>
        <translation>État : échec de la prise de vue, résolution du fichier incorrecte</translation>
    </message>
    <message>
        <source>file resolution mismatch</source>
        <translation>résolution du fichier incorrecte</translation>
    </message>
    <message>
        <source>State: Freezing, please press disconnect button and replug the camera.</source>
        <translation>État : image figée, appuyez sur le bouton de déconnexion et rebranchez la caméra.</translation>
    </message>
    <message>
        <source>State: Freezing,</source>
        <translation>État : image figée,</translation>
    </message>
    <message>
        <source>Please press disconnect button</source>
        <translation>Appuyez sur le bouton de déconnexion</translation>
    </message>
    <message>
        <source>and replug the camera.</source>
        <translation>et rebranchez la caméra.</translation>
    </message>
    <message>
        <source>Please press disconnect button and replug the camera.</source>
        <translation>Appuyez sur le bouton de déconnexion et rebranchez la caméra.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
</context>
</TS>
