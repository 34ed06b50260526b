<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo3D Restore</source>
        <translation>Kelvo3D Restaurer</translation>
    </message>
    <message>
        <source>System is restoring factory settings...</source>
        <translation>Rétablir les paramètres d&apos;usine du système...</translation>
    </message>
    <message>
        <source>Restore Successfully</source>
        <translation>Restaurer réussie</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Échec de la restauration</translation>
    </message>
</context>
</TS>
