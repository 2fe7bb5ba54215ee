// Settings of the FEIG path (per-user settings file; NFC_<KEY> environment variables override them).
#pragma once

#include <QString>

// The maker's GS1 company prefix, six upper-case hex characters ("gtinCompanyPrefix", default "0A1B2C").
QString gtinCompanyPrefix();
// The tag password tried once when a tag refuses its own ("tagPasswordFallback", default "00000000").
// Empty, or anything but eight hex characters, means no fallback is tried.
QString tagPasswordFallback();
