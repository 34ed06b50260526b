<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L</source>
        <translation>G</translation>
    </message>
    <message>
        <source>R</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>title</comment>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Unload</source>
        <comment>title</comment>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Pre-load</source>
        <translation>Pré-charger</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The motors have been disabled</source>
        <translation>Les moteurs sont désactivés</translation>
    </message>
    <message>
        <source>Do you want to move X/Y axis origin?</source>
        <translation>Ramener les axes X/Y à l&apos;origine ?</translation>
    </message>
    <message>
        <source>Do you want to move Z axis origin?</source>
        <translation>Ramener l&apos;axe Z à l&apos;origine ?</translation>
    </message>
    <message>
        <source>Press &quot;OK&quot; button to finish operation.</source>
        <translation>Appuyez sur « OK » pour terminer.</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>When hot end reaches target temperature,</source>
        <translation>Lorsque la buse atteint la température cible,</translation>
    </message>
    <message>
        <source>press &quot;Load&quot; button to continue.</source>
        <translation>appuyez sur « Charger » pour continuer.</translation>
    </message>
    <message>
        <source>press &quot;Unload&quot; button to continue.</source>
        <translation>appuyez sur « Retirer » pour continuer.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button</source>
        <translation>Appuyez sur « Pré-charger »</translation>
    </message>
    <message>
        <source>to pre-load filament.</source>
        <translation>pour pré-charger le filament.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button to pre-load filament.</source>
        <translation>Appuyez sur « Pré-charger » pour pré-charger le filament.</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Une impression est en cours, veuillez patienter.</translation>
    </message>
    <message>
        <source>Right Extruder</source>
        <translation>Extrudeur droit</translation>
    </message>
    <message>
        <source>Left Extruder</source>
        <translation>Extrudeur gauche</translation>
    </message>
    <message>
        <source>Primary Extruder</source>
        <translation>Extrudeur</translation>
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
        <translation>Insérez le filament dans la buse gauche.</translation>
    </message>
    <message>
        <source>Feed the filament into the nozzle.</source>
        <translation>Insérez le filament dans la buse.</translation>
    </message>
    <message>
        <source>Feed the filament into the right nozzle.</source>
        <translation>Insérez le filament dans la buse droite.</translation>
    </message>
    <message>
        <source>Pull the filament out gently.</source>
        <translation>Retirez doucement le filament.</translation>
    </message>
    <message>
        <source>Corner 1: turn the knob until a sheet of paper just drags.</source>
        <translation>Coin 1 : tournez la molette jusqu&apos;à ce que le papier frotte.</translation>
    </message>
    <message>
        <source>Corner 2: turn the knob until a sheet of paper just drags.</source>
        <translation>Coin 2 : tournez la molette jusqu&apos;à ce que le papier frotte.</translation>
    </message>
    <message>
        <source>Corner 3: turn the knob until a sheet of paper just drags.</source>
        <translation>Coin 3 : tournez la molette jusqu&apos;à ce que le papier frotte.</translation>
    </message>
    <message>
        <source>Corner 4: turn the knob until a sheet of paper just drags.</source>
        <translation>Coin 4 : tournez la molette jusqu&apos;à ce que le papier frotte.</translation>
    </message>
    <message>
        <source>Centre: check that a sheet of paper just drags.</source>
        <translation>Centre : vérifiez que le papier frotte légèrement.</translation>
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
