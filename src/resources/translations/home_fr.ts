<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Pause Print</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop Print</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Add another job</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Reprint</source>
        <comment>finishbtn</comment>
        <translation>Réimprimer</translation>
    </message>
    <message>
        <source>last job</source>
        <comment>finishbtn</comment>
        <translation>la dernière tâche</translation>
    </message>
    <message>
        <source>Reprint last job</source>
        <translation>Réimprimer la dernière tâche</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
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
        <source>left</source>
        <translation>rest.</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pausing Print...</source>
        <translation>Mise en pause...</translation>
    </message>
    <message>
        <source>Resuming Print...</source>
        <translation>Reprise de l&apos;impression...</translation>
    </message>
    <message>
        <source>Stopping Print...</source>
        <translation>Arrêt de l&apos;impression...</translation>
    </message>
    <message>
        <source>Completed at</source>
        <translation>Fin :</translation>
    </message>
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
        <source>Nozzle temperature</source>
        <translation>Température de la buse</translation>
    </message>
    <message>
        <source>The operation did not complete.</source>
        <translation>L&apos;opération n&apos;a pas abouti.</translation>
    </message>
    <message>
        <source>The printer did not report it in time.</source>
        <translation>L&apos;imprimante ne l&apos;a pas confirmée à temps.</translation>
    </message>
</context>
</TS>
