// Copies one model of a model file into a settings profile, group by group.
#pragma once

#include "app/profile.h"
#include "modelfile/modelfile.h"

#include <QString>
#include <functional>
#include <vector>

struct ModelLoadResult {
    enum class Status { Loaded, IdentityFailed };
    Status status = Status::Loaded;
    // Groups whose reading raised; their flags are 0 and what they stored before the failure stays.
    std::vector<ModelGroup> failedGroups;
    QString error;  // text of the first failure
    bool loaded() const { return status == Status::Loaded; }
    bool complete() const { return loaded() && failedGroups.empty(); }
};

// Called before every attribute read; `element` is null for the attributes of Model itself.
// A test can throw from it to fail one read.
using ModelReadObserver = std::function<void(const char* element, const char* attribute)>;

// One element group of the loader: its gate element and its pair of flags.
struct ModelGroupInfo {
    ModelGroup group;
    ModelElement gate;
    int32_t STRUCT_XML_FILE_VARIABLES::*offered;  // ...Global
    int32_t STRUCT_XML_FILE_VARIABLES::*chosen;
};
const std::array<ModelGroupInfo, kModelGroupCount>& modelGroups();
// Elements of a group in reading order: the gate first, then the others in file order.
const std::vector<ModelElement>& groupReadingOrder(ModelGroup g);

// Writes only into `p`: the eight identity texts, the blocks of the groups that the model offers,
// the group flags and the two count-up choices. `driverBrand` decides on CloTestMode.
ModelLoadResult loadModelIntoProfile(const TXMLModelSelectionType& root, int modelIndex,
                                     STRUCT_XML_FILE_VARIABLES& p, const QString& driverBrand,
                                     const ModelReadObserver& observe = {});
