#pragma once

#include "engine/json/JsonTextWriter.h"

namespace QueloHospitalMobile::Hospital::Data::TowerJson {

/// The saved tower's text is written in one pass by the engine's JSON text writer.
using TextWriter = Engine::JsonTextWriter;

}  // namespace QueloHospitalMobile::Hospital::Data::TowerJson
