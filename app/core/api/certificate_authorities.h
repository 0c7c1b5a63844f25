#pragma once

#include <QString>

namespace lumora {

// Adds the certificate authorities of a PEM (or DER) file to those every TLS connection of the
// app trusts, beside the system's: a self-hosted backend with its own authority is then
// verified like any other. Verification itself is never turned off. Throws Error with a French
// sentence when the file cannot be read or holds no certificate. Returns how many were added.
int trustCertificateAuthorities(const QString& path);

} // namespace lumora
