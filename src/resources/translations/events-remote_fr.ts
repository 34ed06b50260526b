<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Cloud Account bind successfully</source>
        <translation>Compte cloud associé avec succès</translation>
    </message>
    <message>
        <source>Internal server error</source>
        <translation>Erreur interne du serveur</translation>
    </message>
    <message>
        <source>Token is expired</source>
        <translation>Le jeton a expiré</translation>
    </message>
    <message>
        <source>Signature error</source>
        <translation>Erreur de signature</translation>
    </message>
    <message>
        <source>Invalid username or password</source>
        <translation>Nom d'utilisateur ou mot de passe invalide</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>Cloud Account bind failed</source>
        <translation>Échec de l'association du compte cloud</translation>
    </message>
</context>
</TS>
