#ifndef KWQ_ROOTPASSWORD_H
#define KWQ_ROOTPASSWORD_H

// The root account's password, set through the system's password tools.
// The password never reaches a log or an argument list: chpasswd reads
// "root:<password>" on its standard input.

#include <QString>

// Set root's password; true when chpasswd accepted it.
bool setRootPassword(const QString &password);
// Lock root's password ("passwd -l root"); true when passwd succeeded.
bool lockRootPassword();

#endif // KWQ_ROOTPASSWORD_H
