/*
 * Fills a profile from one model in two stages: the identity attributes of Model, then the element
 * groups in the order of a static table. A failure in the first stage ends the load, while a
 * failure in a group clears that group's flags and the loop goes on with the next. The group table
 * names each group's gate element and flags, and the reading orders are derived from it once, on
 * first use. Values go straight into the profile, so nothing is rolled back after a failure.
 */
#include "driverselect/modelloader.h"

#include <exception>

namespace {

using P = STRUCT_XML_FILE_VARIABLES;

QString exceptionText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

}  // namespace

const std::array<ModelGroupInfo, kModelGroupCount>& modelGroups()
{
    using G = ModelGroup;
    using E = ModelElement;
    // The row order matters twice. groupReadingOrder() finds a group by its enum value minus one,
    // so row 0 must hold the group with value 1, and so on. SupplyCurrent and DaliData also share
    // one pair of flags, so the later row, DaliData, leaves the final value.
    static const std::array<ModelGroupInfo, kModelGroupCount> groups = {{
        {G::Current, E::Current, &P::currentAdjustEnableGlobal, &P::currentAdjustEnable},
        {G::Clo, E::LifeTime, &P::cloAdjustEnableGlobal, &P::cloAdjustEnable},
        {G::DcLevel, E::DCLevel, &P::dclevelAdjustEnableGlobal, &P::dclevelAdjustEnable},
        {G::Ntc, E::Temp1, &P::ExtNTCAdjustEnableGlobal, &P::ExtNTCAdjustEnable},
        {G::ControlPhase, E::LstLevel, &P::phaseControlEnableGlobal, &P::phaseControlEnable},
        {G::BusPower, E::sub250BusPower, &P::daliSwitchEnableGlobal, &P::daliSwitchEnable},
        {G::SupplyCurrent, E::sub250guarantI, &P::dali25xEnableGlobal, &P::dali25xEnable},
        {G::DaliData, E::sub251Format, &P::dali25xEnableGlobal, &P::dali25xEnable},
        {G::DaliConfig, E::daAdress, &P::daliEnableGlobal, &P::daliEnable},
        {G::Midnight, E::MidnightLevel1, &P::midnightAdjustEnableGlobal, &P::midnightAdjustEnable},
        {G::ConfigurationLock, E::PWLock, &P::pwLockAdjustEnableGlobal, &P::pwLockAdjustEnable},
    }};
    return groups;
}

const std::vector<ModelElement>& groupReadingOrder(ModelGroup g)
{
    static const std::array<std::vector<ModelElement>, kModelGroupCount> orders = [] {
        std::array<std::vector<ModelElement>, kModelGroupCount> o;
        for (int gi = 0; gi < kModelGroupCount; ++gi) {
            const ModelGroupInfo& info = modelGroups()[gi];
            o[gi].push_back(info.gate);
            for (const ModelElementInfo& e : modelElements()) {
                // The gate was put in front already; without this skip it would be read twice.
                if (e.id == info.gate)
                    continue;
                // The parts 250 to 253 data carry the two supply currents again.
                const bool member = e.group == info.group ||
                                    (info.group == ModelGroup::DaliData && e.group == ModelGroup::SupplyCurrent);
                if (member)
                    o[gi].push_back(e.id);
            }
        }
        return o;
    }();
    // There is no range check: the value must be one of the groups in the table.
    return orders[static_cast<int>(g) - 1];
}

ModelLoadResult loadModelIntoProfile(const TXMLModelSelectionType& root, int modelIndex, P& p,
                                     const QString& driverBrand, const ModelReadObserver& observe)
{
    ModelLoadResult result;
    TXMLFunctionType fn;
    try {
        const TXMLModelType model = root.Get_Model(modelIndex);
        struct IdentityRead {
            const char* attribute;
            QString P::*member;
        };
        static const IdentityRead identity[] = {
            {"familyname", &P::familyName}, {"type", &P::type},         {"ref_num", &P::ref_number},
            {"gtin", &P::editGTIN},         {"programmer", &P::programmer}, {"fw", &P::editFW},
            {"hw", &P::editHW},             {"serial", &P::editSerial},
        };
        for (const IdentityRead& r : identity) {
            if (observe)
                observe(nullptr, r.attribute);
            p.*(r.member) = model.attribute(r.attribute);
        }
        // Fetched inside the same try, so a model whose function part raises counts as an identity
        // failure and no group is touched. Identity texts copied before the failure stay in the
        // profile.
        fn = model.Get_Function();
    } catch (const std::exception& e) {
        result.status = ModelLoadResult::Status::IdentityFailed;
        result.error = exceptionText(e);
        return result;
    }

    // The comparison is exact, including upper and lower case.
    const bool morvathel = driverBrand == QLatin1String("Morvathel");
    for (const ModelGroupInfo& g : modelGroups()) {
        try {
            const char* gateName = elementInfo(g.gate).name;
            if (observe)
                observe(gateName, "min");
            // An empty "min" on the gate element means the model does not offer the group. Its
            // blocks are then left as they were.
            if (fn.text(g.gate, ParamField::min).isEmpty()) {
                // An absent lock keeps its flags: the profile was cleared before the load.
                if (g.group != ModelGroup::ConfigurationLock)
                    p.*(g.offered) = p.*(g.chosen) = 0;
                continue;
            }
            // The gate comes first here too, so its "min" is read a second time, now to be stored
            // with its other fields.
            for (ModelElement id : groupReadingOrder(g.group)) {
                if (id == ModelElement::CloTestMode && !morvathel)
                    continue;
                const ModelElementInfo& info = elementInfo(id);
                const TXMLNode el = fn.element(id);
                STRUCT_XML_VARIABLES_STRUCTURE& block = p.*(info.block);
                for (ParamField f : elementFields(info.kind)) {
                    const char* attr = attributeName(f);
                    if (observe)
                        observe(info.name, attr);
                    paramField(block, f) = el.attribute(attr);
                }
                // Each count goes back to 0 once all attributes of its element are stored; a read
                // that raises earlier leaves the count alone.
                if (id == ModelElement::sub251LumSN)
                    p.dali251SNcount = 0;
                else if (id == ModelElement::daAdress)
                    p.daliAdrCount = 0;
            }
            // Set after the last element, so flags of 1 mean the whole group was read.
            p.*(g.offered) = p.*(g.chosen) = 1;
        } catch (const std::exception& e) {
            // Unlike the empty gate above, a failure clears the lock's flags as well. Exceptions
            // not derived from std::exception leave the function.
            p.*(g.offered) = p.*(g.chosen) = 0;
            result.failedGroups.push_back(g.group);
            if (result.error.isEmpty())
                result.error = exceptionText(e);
        }
    }
    return result;
}
