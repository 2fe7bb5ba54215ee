#include "feig/feigreadout.h"

#include "platform/conversions.h"
#include "tagimage/ttagdata.h"

#include <array>

const QString readOutIncompleteT[2] = {
    QStringLiteral("Read-out incomplete: %1 value(s) could not be read from the driver. Nothing was copied."),
    QStringLiteral("Auslesen unvollständig: %1 Wert(e) konnten nicht vom Treiber gelesen werden. Es wurde nichts "
                   "übernommen."),
};

const QString zuvLifeTimeNotHeldT[2] = {
    QStringLiteral("The driver holds no lifetime (its register byte reads FF): the profile keeps %1 %2."),
    QStringLiteral("Der Treiber speichert keine Lebensdauer (sein Registerbyte liest FF): das Profil behält %1 %2."),
};

TagIdentity tagIdentity(const STRUCT_TAG_ENTRY_STRUCTURE& e)
{
    TagIdentity id;
    Feig_Tag_Class::FeigCopyFieldAryToString(&id.gtin, e.tagGtin, 6);
    Feig_Tag_Class::FeigCopyFieldAryToString(&id.fw, e.tagFw, 2);
    Feig_Tag_Class::FeigCopyFieldAryToString(&id.hw, e.tagHw, 2);
    return id;
}

bool hasCompanyGtin(const QString& gtinText, const QString& companyPrefix)
{
    return gtinText.size() == 12 && companyPrefix.size() == 6 && gtinText.startsWith(companyPrefix, Qt::CaseSensitive);
}

bool identityMatchesProfile(const TagIdentity& id, const STRUCT_XML_FILE_VARIABLES& p)
{
    return id.gtin == p.editGTIN && id.fw == p.editFW && id.hw == p.editHW;
}

int decodeReadOut(STRUCT_XML_FILE_VARIABLES& profile, Feig_Tag_Class& ftc, const QString& family, int readerHandle,
                  const std::function<void(const QString&, int)>& log, int* unreadRegisters, QString* notHeld,
                  TagChoices* choices)
{
    if (notHeld)
        notHeld->clear();
    // Decoded aside: a read-out with a register that could not be read copies nothing.
    STRUCT_XML_FILE_VARIABLES p = profile;
    int unread = 0;
    const auto L = [&](const QString& t) {
        if (log)
            log(t, 1);
    };
    const STRUCT_TAG_ENTRY_STRUCTURE& e = ftc.tagTable.tags[0];
    const bool zuv = family == QLatin1String("ZUV");
    const STRUCT_XML_FILE_VARIABLES& before = profile;
    const TTagData td(e.rwAdr, e.rwSize, e.roAdr, e.roSize);
    int failures =
        td.DecodeProfile(p, &ftc.rwReadImage, &ftc.roImage, zuv, family == QLatin1String("Morvathel"));
    if (choices)
        *choices = td.ReadChoices(p, &ftc.rwReadImage, zuv);

    // Register values of a "ZUV" driver: (block, reads); the curve points and the DC level are read twice,
    // the second value counts.
    std::array<QString, kParameterCount> registerText;
    if (zuv) {
        // A register that could not be read leaves its parameter alone: empty text.
        const auto reg = [&](int block, int reads) {
            int v = -1;
            for (int k = 0; k < reads; ++k) {
                v = ftc.ReadZUV(readerHandle, 0, block);
                if (v < 0) {
                    ++unread;
                    if (log)
                        log(QStringLiteral("Register ") + QString::number(block) + QStringLiteral(" could not be read"), 0);
                    return QString();
                }
            }
            return QString::number(v);
        };
        const auto keep = [&](const char* name, const QString& t) {
            const int pos = parameterPosition(QString::fromLatin1(name));
            if (pos >= 0 && pos < kParameterCount)
                registerText[size_t(pos)] = t;
        };
        const auto guard = [&](const QString& text, auto&& f) {
            if (text.isEmpty())
                return;
            try {
                f();
            } catch (const EConvertError&) {
                ++failures;
            }
        };
        // A register value belongs to no area of the tag: the decoder sees an area made of the
        // parameter's own field, wherever the model places it.
        const auto fieldOf = [](const STRUCT_XML_VARIABLES_STRUCTURE& b) {
            return TTagData(StrToIntDef(b.address, 0) - 2, std::max(1, StrToIntDef(b.size, 1)), 0, 0);
        };
        if (p.currentAdjustEnableGlobal == 1) {
            const QString t = reg(96, 1);
            guard(t, [&] { td.WriteDataIntZUV(&p.current, t); });
            keep("current", t);
        }
        if (p.cloAdjustEnableGlobal == 1) {
            const QString t = reg(232, 1);
            // The curve's write leaves the lifetime byte FF: the driver holds no lifetime, and 255
            // steps of it would be a value nobody programmed. As only that write sets it FF, the byte
            // also tells whether the driver got the curve (a write of the curve would change it).
            if (choices && !t.isEmpty())
                choices->groups.emplace_back(&STRUCT_XML_FILE_VARIABLES::cloAdjustEnable, t == QLatin1String("255"));
            if (t == QLatin1String("255")) {
                const QString note = tr2(zuvLifeTimeNotHeldT).arg(p.lifeTime.defaultValue, p.lifeTime.unit);
                if (log)
                    log(note, 0);
                if (notHeld)
                    *notHeld = note;
            } else {
                guard(t, [&] { td.WriteDataIntZUV(&p.lifeTime, t); });
                keep("lifeTime", t);
            }
            const std::pair<STRUCT_XML_VARIABLES_STRUCTURE*, int> levels[] = {
                {&p.Level0, 237}, {&p.Level1, 239}, {&p.Level2, 241}, {&p.Level3, 243}, {&p.Level4, 245}};
            const char* names[] = {"Level0", "Level1", "Level2", "Level3", "Level4"};
            for (int k = 0; k < 5; ++k) {
                const QString lt = reg(levels[k].second, 2);
                guard(lt, [&] { fieldOf(*levels[k].first).WriteDataFloatZUV(levels[k].first, lt); });
                keep(names[k], lt);
            }
        }
        if (p.dclevelAdjustEnableGlobal == 1) {
            const QString t = reg(292, 2);
            guard(t, [&] { fieldOf(p.dcLevel).WriteDataDALIZUV(&p.dcLevel, t); });
            keep("dcLevel", t);
        }
    }
    for (const ParameterInfo& info : kParameterTable) {
        if (!info.named())
            continue;
        const STRUCT_XML_VARIABLES_STRUCTURE& old = before.*(info.member);
        const STRUCT_XML_VARIABLES_STRUCTURE& now = p.*(info.member);
        const QString& reg = registerText[size_t(info.position)];
        if (old.defaultValue == now.defaultValue && reg.isEmpty())
            continue;
        const QString name = QString::fromLatin1(info.name);
        L(QStringLiteral("Profile ") + name + QStringLiteral(" :") + old.defaultValue + QLatin1Char(' ') + old.unit);
        L(QStringLiteral("Read ") + name + QStringLiteral(" :") + (reg.isEmpty() ? now.defaultValue : reg) +
          QLatin1Char(' ') + now.unit);
    }
    if (unreadRegisters)
        *unreadRegisters = unread;
    if (unread == 0)
        profile = p;
    return failures;
}
