<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>PID settings update failed!</source>
        <translation>Échec de la mise à jour des réglages PID !</translation>
    </message>
    <message>
        <source>Error: Invalid extruder</source>
        <translation>Erreur : extrudeur non valide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Firmware update successfully!</source>
        <translation>Micrologiciel mis à jour !</translation>
    </message>
    <message>
        <source>Update Failed: </source>
        <translation>Échec de la mise à jour : </translation>
    </message>
</context>
</TS>
