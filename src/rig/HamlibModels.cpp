/*
 * Lists the radio models Hamlib registers and checks settings against that list. The first
 * question asked loads the back ends, collects and sorts the models; later ones read the same
 * stored list. The settings check relies on the lookup by number, which relies on the list.
 */
#include "HamlibModels.h"

#include "HamlibRadio.h"
#include "RigSettings.h"
#include "RigTexts.h"

#include <hamlib/rig.h>

#include <algorithm>

namespace zelvik {

namespace {
// Hamlib calls this once per model; data is the vector that listModels passes in.
int collect(const rig_caps* caps, rig_ptr_t data) {
    static_cast<std::vector<RigModel>*>(data)->push_back({static_cast<int>(caps->rig_model),
                                                          QString::fromLatin1(caps->mfg_name),
                                                          QString::fromLatin1(caps->model_name)});
    return 1; // go on
}

std::vector<RigModel> listModels() {
    // Before the lock below, not under it: the preparation takes the same non-recursive mutex.
    prepareHamlib();
    std::vector<RigModel> models;
    {
        const std::lock_guard lock(hamlibLock());
        rig_list_foreach(collect, &models);
    }
    std::sort(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
        const int maker = QString::compare(a.maker, b.maker, Qt::CaseInsensitive);
        if (maker != 0)
            return maker < 0;
        const int name = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        // The number breaks ties, so models equal in maker and name keep a fixed order.
        return name != 0 ? name < 0 : a.id < b.id;
    });
    return models;
}
} // namespace

const std::vector<RigModel>& hamlibModels() {
    static const std::vector<RigModel> models = listModels();
    return models;
}

bool isKnownHamlibModel(int id) {
    const std::vector<RigModel>& models = hamlibModels();
    return std::any_of(models.begin(), models.end(), [id](const RigModel& m) { return m.id == id; });
}

std::optional<QString> rigSettingsProblem(const RigSettings& settings) {
    // Asked first, so that having no model chosen gets its own message and needs no list.
    if (settings.model == 0)
        return rigtext::kNoModel;
    if (!isKnownHamlibModel(settings.model))
        return rigtext::kUnknownModel.arg(settings.model);
    return std::nullopt;
}

} // namespace zelvik
