#pragma once

#include <QString>

#include <vector>

namespace zelvik {

struct RigModel {
    int id;
    QString maker;
    QString name;
};

// Every radio Hamlib knows, by maker and then model.
std::vector<RigModel> hamlibModels();

} // namespace zelvik
