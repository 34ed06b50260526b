<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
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
        <translation>Autres</translation>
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
        <source>Must have at most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation>Flasher ce firmware ?</translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation>Vos remarques sont les bienvenues.</translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation>Vos remarques à %1.</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation>2024 Kelvo3D. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation>d MMM yyyy hh:mm</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation>Note : le fuseau horaire s&apos;applique après redémarrage.</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation>Note : le fuseau horaire</translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation>s&apos;applique après redémarrage.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>N° de série</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation>Stockage libre</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>Plus de réglages</translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation>Redémarrer l&apos;imprimante ?</translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation>Le réglage des buses</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>s&apos;applique après redémarrage.</translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation>Buses : effectif après redémarrage.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>L&apos;imprimante est occupée.</translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation>Changez la date quand l&apos;imprimante est libre.</translation>
    </message>
    <message>
        <source>Time zone file does not exist.</source>
        <translation>Le fichier du fuseau horaire n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>Nombre de buses</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Notes de version Kelvo Touch</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Mot de passe invalide</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Username is too short</source>
        <translation>Nom d&apos;utilisateur trop court</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing,</source>
        <translation>Initialisation Ethernet,</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>patientez...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing, please wait...</source>
        <translation>Initialisation Ethernet, patientez...</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>État : connecté</translation>
    </message>
    <message>
        <source>State: Not Connected</source>
        <translation>État : non connecté</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Routeur</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>Serveur DNS</translation>
    </message>
    <message>
        <source>IPV4 Configuration:</source>
        <translation>Configuration IPv4 :</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Masque :</translation>
    </message>
    <message>
        <source>Router:</source>
        <translation>Routeur :</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>Serveur DNS :</translation>
    </message>
    <message>
        <source>Connecting to Ethernet...</source>
        <translation>Connexion Ethernet...</translation>
    </message>
    <message>
        <source>Invalid IP Address!</source>
        <translation>Adresse IP invalide !</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask!</source>
        <translation>Masque invalide !</translation>
    </message>
    <message>
        <source>Invalid Router!</source>
        <translation>Routeur invalide !</translation>
    </message>
    <message>
        <source>Invalid IP Address</source>
        <translation>Adresse IP invalide</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask</source>
        <translation>Masque invalide</translation>
    </message>
    <message>
        <source>Invalid Router</source>
        <translation>Routeur invalide</translation>
    </message>
    <message>
        <source>Invalid DNS Address</source>
        <translation>Adresse DNS invalide</translation>
    </message>
    <message>
        <source>WLAN module is initializing, please wait...</source>
        <translation>Initialisation du WLAN, patientez...</translation>
    </message>
    <message>
        <source>WLAN module is initializing,</source>
        <translation>Le module WLAN s&apos;initialise,</translation>
    </message>
    <message>
        <source>Add Other Network</source>
        <translation>Ajouter un autre réseau</translation>
    </message>
    <message>
        <source>WLAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Choose A Network...</source>
        <translation>Choisir un réseau...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>Nom du réseau</translation>
    </message>
    <message>
        <source>Do you want to delete this network?</source>
        <translation>Voulez-vous supprimer ce réseau ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>Impossible de rejoindre le WLAN</translation>
    </message>
    <message>
        <source>Network name is too short</source>
        <translation>Nom du réseau trop court</translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation>Le réseau existe déjà</translation>
    </message>
    <message>
        <source>Do you want to delete &quot;%1&quot;?</source>
        <translation>Voulez-vous supprimer « %1 » ?</translation>
    </message>
    <message>
        <source>Power off WLAN...</source>
        <translation>Arrêt du WLAN...</translation>
    </message>
    <message>
        <source>Factory Test</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>%1 v</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Language setting will take effect after restart.</source>
        <translation>La langue prendra effet après le redémarrage.</translation>
    </message>
    <message>
        <source>Language setting will</source>
        <translation>Le choix de la langue</translation>
    </message>
</context>
</TS>
