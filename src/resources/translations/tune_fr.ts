<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>G%1Température buse</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>D%1Température buse</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>Température plateau</translation>
    </message>
    <message>
        <source>Feed rate</source>
        <translation>Vitesse d&apos;impression</translation>
    </message>
    <message>
        <source>Fan speed</source>
        <translation>Vitesse du ventilateur</translation>
    </message>
    <message>
        <source>L%1Nozzle flow rate</source>
        <translation>G%1Débit buse</translation>
    </message>
    <message>
        <source>R%1Nozzle flow rate</source>
        <translation>D%1Débit buse</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>Température de la buse</translation>
    </message>
    <message>
        <source>Flow rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
