#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvik {

struct RigSettings;

struct RigModel {
    int id;
    QString maker;
    QString name;
};

// Every radio Hamlib knows, by maker and then model. Hamlib's back ends are loaded once per run.
const std::vector<RigModel>& hamlibModels();
// Whether Hamlib's own list holds the model: only such a number may reach Hamlib, which ends the process
// on some of the others.
bool isKnownHamlibModel(int id);

// Why these settings cannot be used (Polish), or nothing when they can.
std::optional<QString> rigSettingsProblem(const RigSettings& settings);

} // namespace zelvik
