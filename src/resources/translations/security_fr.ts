<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Do you want to disable statistics collection?</source>
        <translation>Arrêter la collecte des statistiques ?</translation>
    </message>
    <message>
        <source>Do you want to enable statistics collection?</source>
        <translation>Activer la collecte des statistiques ?</translation>
    </message>
    <message>
        <source>The new print statistics will</source>
        <translation>Les nouvelles statistiques</translation>
    </message>
    <message>
        <source>NOT appear in the Dashboard</source>
        <translation>n’apparaîtront PAS au tableau de bord</translation>
    </message>
    <message>
        <source>appear in the Dashboard</source>
        <translation>apparaîtront au tableau de bord</translation>
    </message>
    <message>
        <source>The new print statistics will NOT appear in the Dashboard</source>
        <translation>Les nouvelles statistiques n’apparaîtront PAS au tableau de bord</translation>
    </message>
    <message>
        <source>The new print statistics will appear in the Dashboard</source>
        <translation>Les nouvelles statistiques apparaîtront au tableau de bord</translation>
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
        <source>SSH Password</source>
        <translation>Mot de passe SSH</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Do you want to clear print statistics?</source>
        <translation>Effacer les statistiques d’impression ?</translation>
    </message>
    <message>
        <source>The print history and statistics</source>
        <translation>L’historique et les statistiques</translation>
    </message>
    <message>
        <source>in the Dashboard will be erased.</source>
        <translation>du tableau de bord seront effacés.</translation>
    </message>
    <message>
        <source>The print history and statistics in the Dashboard will be erased.</source>
        <translation>L’historique et les statistiques du tableau de bord seront effacés.</translation>
    </message>
    <message>
        <source>Do you want to reset</source>
        <translation>Voulez-vous réinitialiser</translation>
    </message>
    <message>
        <source>privacy and security settings?</source>
        <translation>la confidentialité et la sécurité ?</translation>
    </message>
    <message>
        <source>Do you want to reset privacy and security settings?</source>
        <translation>Réinitialiser la confidentialité et la sécurité ?</translation>
    </message>
    <message>
        <source>Do you want to restore factory settings?</source>
        <translation>Restaurer les paramètres d’usine ?</translation>
    </message>
    <message>
        <source>Remove all of your settings,</source>
        <translation>Supprime tous vos paramètres,</translation>
    </message>
    <message>
        <source>print files and statistics.</source>
        <translation>fichiers et statistiques.</translation>
    </message>
    <message>
        <source>Remove all of your settings, print files and statistics.</source>
        <translation>Supprime tous vos paramètres, fichiers et statistiques.</translation>
    </message>
    <message>
        <source>Restart your printer to restore factory settings?</source>
        <translation>Redémarrer et rétablir les réglages d’usine ?</translation>
    </message>
    <message>
        <source>Printer will restore factory settings</source>
        <translation>L’imprimante reviendra aux réglages d’usine</translation>
    </message>
    <message>
        <source>after restarting.</source>
        <translation>au redémarrage.</translation>
    </message>
    <message>
        <source>Printer will restore factory settings after restarting.</source>
        <translation>L’imprimante restaurera l’usine au redémarrage.</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Privacy and Security</source>
        <translation>Confidentialité et sécurité</translation>
    </message>
    <message>
        <source>Enable Screen Lock</source>
        <translation>Verrouillage de l’écran</translation>
    </message>
    <message>
        <source>Collect Print Statistics</source>
        <translation>Collecter les statistiques</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>Use FastStop</source>
        <translation>Utiliser FastStop</translation>
    </message>
    <message>
        <source>Use Monitor</source>
        <translation>Utiliser Monitor</translation>
    </message>
    <message>
        <source>Preheat after</source>
        <translation>Préchauffer après</translation>
    </message>
    <message>
        <source>print recovery</source>
        <translation>reprise</translation>
    </message>
    <message>
        <source>Preheat after print recovery</source>
        <translation>Préchauffer après reprise</translation>
    </message>
    <message>
        <source>Clear info</source>
        <translation>Effacer les infos</translation>
    </message>
    <message>
        <source>after a print completed</source>
        <translation>après une impression</translation>
    </message>
    <message>
        <source>Clear info after a print completed</source>
        <translation>Effacer les infos après une impression</translation>
    </message>
    <message>
        <source>Cool down</source>
        <translation>Refroidir</translation>
    </message>
    <message>
        <source>after loading or unloading filaments</source>
        <translation>après chargement du filament</translation>
    </message>
    <message>
        <source>Cool down after loading or unloading filaments</source>
        <translation>Refroidir après chargement ou déchargement du filament</translation>
    </message>
    <message>
        <source>Preheat Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Clear Print Statistics</source>
        <translation>Effacer les statistiques</translation>
    </message>
    <message>
        <source>Reset Privacy</source>
        <translation>Réinitialiser la confidentialité</translation>
    </message>
    <message>
        <source>and Security Settings</source>
        <translation>et la sécurité</translation>
    </message>
    <message>
        <source>Reset Privacy and Security Settings</source>
        <translation>Réinitialiser la confidentialité et la sécurité</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>Paramètres d’usine</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Plus de réglages</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Matériel</translation>
    </message>
    <message>
        <source>Serial Port Log</source>
        <translation>Journal du port série</translation>
    </message>
    <message>
        <source>SSH password could not be changed.</source>
        <translation>Le mot de passe SSH n’a pas pu être changé.</translation>
    </message>
    <message>
        <source>SSH password</source>
        <translation>Le mot de passe SSH</translation>
    </message>
    <message>
        <source>could not be changed.</source>
        <translation>n’a pas pu être changé.</translation>
    </message>
    <message>
        <source>Password is too short!</source>
        <translation>Mot de passe trop court !</translation>
    </message>
    <message>
        <source>Lock screen after %1 minutes of inactivity.</source>
        <translation>Verrouillage après %1 minutes d’inactivité.</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>s'applique après redémarrage.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will take effect after restart.</source>
        <translation>Le paramètre « FastStop » prendra effet après le redémarrage.</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will</source>
        <translation>Le paramètre « FastStop »</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will take effect after restart.</source>
        <translation>Le paramètre « Monitor » prendra effet après le redémarrage.</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will</source>
        <translation>Le paramètre « Monitor »</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will take effect after restart.</source>
        <translation>Le paramètre « UEIP » prendra effet après le redémarrage.</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will</source>
        <translation>Le paramètre « UEIP »</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset,</source>
        <translation>La confidentialité et la sécurité sont réinitialisées,</translation>
    </message>
    <message>
        <source>but the SSH password could not be locked.</source>
        <translation>mais le mot de passe SSH n’a pas pu être verrouillé.</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset.</source>
        <translation>La confidentialité et la sécurité sont réinitialisées.</translation>
    </message>
    <message>
        <source>Privacy and security settings</source>
        <translation>Les paramètres de confidentialité</translation>
    </message>
    <message>
        <source>have been reset.</source>
        <translation>ont été réinitialisés.</translation>
    </message>
    <message>
        <source>Printer cannot restore factory settings.</source>
        <translation>Impossible de restaurer les paramètres d’usine.</translation>
    </message>
    <message>
        <source>Clearing print statistics...</source>
        <translation>Effacement des statistiques...</translation>
    </message>
    <message>
        <source>Print statistics were not cleared in time.</source>
        <translation>Les statistiques n’ont pas été effacées à temps.</translation>
    </message>
    <message>
        <source>Print statistics were not</source>
        <translation>Les statistiques n’ont pas</translation>
    </message>
    <message>
        <source>cleared in time.</source>
        <translation>été effacées à temps.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>L'imprimante est occupée.</translation>
    </message>
    <message>
        <source>Please clear print statistics when printer is idle.</source>
        <translation>Effacez les statistiques quand l’imprimante est libre.</translation>
    </message>
    <message>
        <source>Please restore factory settings when printer is idle.</source>
        <translation>Restaurez l’usine quand l’imprimante est libre.</translation>
    </message>
    <message>
        <source>Preheat function will be disabled</source>
        <translation>Le préchauffage sera désactivé</translation>
    </message>
    <message>
        <source>if the target temperature is lower than %1</source>
        <translation>si la température cible est inférieure à %1</translation>
    </message>
</context>
</TS>
