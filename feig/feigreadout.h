// The tag read-out without widgets: the identity of the tag read, the company check and the decoding
// of the tag into a settings profile.
#pragma once

#include "app/profile.h"
#include "feig/feigtag.h"
#include "tagimage/ttagdata.h"

#include <QString>
#include <functional>

// A read-out with registers that could not be read: nothing is copied. %1 the number of reads.
extern const QString readOutIncompleteT[2];
// A register driver holds no lifetime: %1 the value the profile keeps, %2 its unit.
extern const QString zuvLifeTimeNotHeldT[2];

struct TagIdentity {
    QString gtin;  // 12 upper-case hex characters
    QString fw;    // 4
    QString hw;    // 4
};
TagIdentity tagIdentity(const STRUCT_TAG_ENTRY_STRUCTURE& e);

// The tag is one of the maker's drivers: its GTIN text begins with the company prefix.
bool hasCompanyGtin(const QString& gtinText, const QString& companyPrefix);
// The tag belongs to the profile's driver model (exact comparison of the three texts).
bool identityMatchesProfile(const TagIdentity& id, const STRUCT_XML_FILE_VARIABLES& p);

// Decodes entry 0 of `ftc` into the profile: the area images through TTagData and, for a "ZUV" tag,
// the current, CLO and DC level from the driver's registers. Two log lines per parameter whose value
// the read-out replaced. Returns the number of parameters whose texts (step, min, ...) did not convert.
// A register that could not be read counts in *unreadRegisters, and then the profile is left as it was.
// A value the driver does not hold keeps the profile's value; *notHeld then says so (empty otherwise).
// *choices gets what the area tells of the groups programmed and the choices behind their bytes
// (applyTagChoices puts them in place).
int decodeReadOut(STRUCT_XML_FILE_VARIABLES& p, Feig_Tag_Class& ftc, const QString& family, int readerHandle,
                  const std::function<void(const QString&, int)>& log, int* unreadRegisters = nullptr,
                  QString* notHeld = nullptr, TagChoices* choices = nullptr);
