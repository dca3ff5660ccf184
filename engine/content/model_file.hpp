#pragma once
// Reads a glTF 2.0 binary (.glb) into the engine's Model (engine/media/model.hpp): meshes,
// materials with their base colour texture decoded, skins and animation clips. A problem in the
// file throws ModelFileError naming the file and the node, mesh, accessor or clip at fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content/content_error.hpp"
#include "engine/media/model.hpp"

namespace hd {

class ModelFileError : public std::runtime_error {
 public:
  explicit ModelFileError(ContentError e) : std::runtime_error(e.describe()), error(std::move(e)) {}
  ContentError error;  // `message` starts with the part at fault: "node 'Hand': ..."
};

// The model is named by the file stem. ClipsOnly reads clip names and lengths and the skins'
// joints, and neither vertices nor images.
Model loadModelFile(const std::filesystem::path& path, ModelDetail detail = ModelDetail::Full);
// The same from bytes already in memory; `fileName` is what errors name.
Model parseModel(const std::uint8_t* bytes, std::size_t size, const std::string& fileName,
                 ModelDetail detail = ModelDetail::Full);

}  // namespace hd
