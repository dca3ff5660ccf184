/*
 * Builds a small glTF model in memory and writes it as binary .glb. The constructor fills one
 * shared buffer through addFloats() and addBytes(), which return the accessor numbers that the
 * mesh, skin and clips then refer to. Everything is linked by index, so the order in which nodes,
 * accessors and materials are added is part of the data. The model is public: a test changes it
 * after construction, and bytes() or writeTo() then serializes whatever it holds at that moment.
 */
#pragma once
// Tiny .glb files made in the test: a two-joint skinned triangle with a textured material and two
// clips, written with tinygltf's writer. Tests change the glTF before writing it to make faults.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace hd::test {

class GlbFixture {
 public:
  // Builds the skinned triangle: nodes Armature > Hips > Spine, and Body (mesh, skin "Rig") under Armature.
  GlbFixture() {
    gltf.asset.version = "2.0";
    // addBytes() appends to buffer 0, so the buffer must exist before the first accessor is made.
    gltf.buffers.emplace_back();

    positions = addFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    normals = addFloats({0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    uvs = addFloats({0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC2);
    // Four joint numbers per vertex. They index the skin's joint list and not the nodes: 0 is Hips
    // and 1 is Spine.
    joints = addBytes({0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4);
    // The four weights of each vertex add up to 1. The second vertex, for example, follows both
    // joints by half.
    weights = addFloats({1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.25f, 0.75f, 0, 0}, TINYGLTF_TYPE_VEC4);
    indices = addBytes(shorts({0, 1, 2}), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);
    // The inverse binds of joints at y = 1 and y = 1.5: translations by -1 and -1.5.
    inverseBinds = addFloats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1}, TINYGLTF_TYPE_MAT4);

    tinygltf::Primitive prim;
    // The numbers are accessor indices, not data; each must describe the same three vertices.
    prim.attributes = {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs},
                       {"JOINTS_0", joints}, {"WEIGHTS_0", weights}};
    prim.indices = indices;
    // Refers to the material that addMaterial() adds further down. The link is only a number, so
    // it may be set before its target exists.
    prim.material = 0;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "BodyMesh";
    mesh.primitives.push_back(prim);
    gltf.meshes.push_back(mesh);

    addMaterial();
    addNodes();

    tinygltf::Skin skin;
    skin.name = "Rig";
    // Nodes 1 and 2 are Hips and Spine in the order addNodes() stores them. The inverse binds must
    // be in this same order.
    skin.joints = {1, 2};
    skin.inverseBindMatrices = inverseBinds;
    gltf.skins.push_back(skin);

    // "Walk": the spine turns a quarter about z each second, the hips move 2 forward in 2 s.
    const float h = 0.70710678f;
    addClip("Walk", {{2, "rotation", "LINEAR", {0, 1, 2}, {0, 0, 0, 1, 0, 0, h, h, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC4},
                     {1, "translation", "LINEAR", {0, 2}, {0, 1, 0, 0, 1, 2}, TINYGLTF_TYPE_VEC3}});
    // "Wave": the spine jumps to a quarter turn at 1 s.
    addClip("Wave", {{2, "rotation", "STEP", {0, 1, 1.5f}, {0, 0, 0, 1, 0, 0, h, h, 0, 0, h, h}, TINYGLTF_TYPE_VEC4}});
  }

  // One animated property of one node. `values` is flat: for each entry in `times` it holds as
  // many numbers as `valueType` has components, so three rotation keys need twelve.
  struct ChannelSpec {
    int node;
    std::string path, interpolation;
    std::vector<float> times, values;
    int valueType;
  };

  int addClip(const std::string& name, const std::vector<ChannelSpec>& channels) {
    tinygltf::Animation anim;
    anim.name = name;
    for (const auto& c : channels) {
      // Each channel gets a sampler of its own, pushed just before it, so the last sampler's index
      // is the one the channel needs.
      tinygltf::AnimationSampler sampler;
      sampler.input = addFloats(c.times, TINYGLTF_TYPE_SCALAR);
      sampler.output = addFloats(c.values, c.valueType);
      sampler.interpolation = c.interpolation;
      anim.samplers.push_back(sampler);
      tinygltf::AnimationChannel channel;
      channel.sampler = int(anim.samplers.size()) - 1;
      channel.target_node = c.node;
      channel.target_path = c.path;
      anim.channels.push_back(channel);
    }
    gltf.animations.push_back(anim);
    return int(gltf.animations.size()) - 1;
  }

  int addFloats(const std::vector<float>& values, int type) {
    // Four bytes per float, copied as they lie in memory. glTF data is little-endian, so this
    // counts on a little-endian machine.
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    int a = addBytes(bytes, TINYGLTF_COMPONENT_TYPE_FLOAT, type);
    if (type == TINYGLTF_TYPE_SCALAR && !values.empty()) {  // animation inputs carry their range
      // The first and last values serve as the range, which holds only for ascending times. For
      // {0, 1, 1.5} the range is 0 to 1.5.
      gltf.accessors[std::size_t(a)].minValues = {values.front()};
      gltf.accessors[std::size_t(a)].maxValues = {values.back()};
    }
    return a;
  }

  static std::vector<std::uint8_t> shorts(const std::vector<std::uint16_t>& values) {
    std::vector<std::uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  }

  // A buffer view of its own (4-byte aligned) and an accessor over it.
  int addBytes(const std::vector<std::uint8_t>& bytes, int componentType, int type) {
    // Padding goes in before the new view, so its offset is a multiple of 4. The three 16-bit
    // indices end at byte 162, for example, and the matrices after them start at 164.
    std::vector<unsigned char>& data = gltf.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = bytes.size();
    data.insert(data.end(), bytes.begin(), bytes.end());
    gltf.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = int(gltf.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    // Total size divided by the size of one element: the positions are 36 bytes at 3 * 4 each,
    // which gives 3. The input must hold whole elements, since a remainder would be dropped by the
    // division.
    a.count = bytes.size() / std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(componentType)) *
                                         tinygltf::GetNumComponentsInType(std::uint32_t(type)));
    gltf.accessors.push_back(a);
    return int(gltf.accessors.size()) - 1;
  }

  std::vector<std::uint8_t> bytes() const {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags turn off pretty printing and choose the binary .glb form.
    writer.WriteGltfSceneToStream(&gltf, out, false, true);
    std::string s = out.str();
    return {s.begin(), s.end()};
  }

  void writeTo(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> b = bytes();
    // Binary mode keeps the platform from translating newline bytes. The temporary stream closes
    // at the end of the statement, so the file is complete when this returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }

  tinygltf::Model gltf;
  // Accessor indices by purpose, kept so that a test can find the data it wants to change.
  int positions, normals, uvs, joints, weights, indices, inverseBinds;
  int image = 0;

 private:
  void addMaterial() {
    // A 2x1 PNG: opaque red, then half-transparent blue.
    static const std::vector<std::uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
        0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
        0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Taken before addBytes() appends, so it is the index the new view is about to get.
    int view = int(gltf.bufferViews.size());
    addBytes(png, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_SCALAR);
    // The accessor removed is the last one, so the indices handed out earlier stay valid.
    gltf.accessors.pop_back();  // an image needs the view alone
    tinygltf::Image img;
    img.name = "Skin";
    img.bufferView = view;
    img.mimeType = "image/png";
    gltf.images.push_back(img);
    tinygltf::Texture tex;
    tex.source = 0;
    gltf.textures.push_back(tex);
    tinygltf::Material mat;
    mat.name = "Cloth";
    // These factors are exact in binary, so they can be compared after reading without a rounding
    // margin.
    mat.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 1.0};
    mat.pbrMetallicRoughness.roughnessFactor = 0.25;
    mat.pbrMetallicRoughness.metallicFactor = 0.0;
    mat.pbrMetallicRoughness.baseColorTexture.index = 0;
    gltf.materials.push_back(mat);
  }

  void addNodes() {
    tinygltf::Node armature, hips, spine, body;
    armature.name = "Armature";
    armature.children = {1, 3};
    armature.translation = {0, 0, 5};
    hips.name = "Hips";
    hips.translation = {0, 1, 0};
    hips.children = {2};
    spine.name = "Spine";
    spine.translation = {0, 0.5, 0};
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    // The position in this list is the node's index. The children lists, the skin's joints and the
    // clips' targets all use these numbers, so reordering the nodes means changing them all.
    gltf.nodes = {armature, hips, spine, body};
    tinygltf::Scene scene;
    // Only Armature is listed as a root; the other nodes are reached through its children.
    scene.nodes = {0};
    gltf.scenes.push_back(scene);
    gltf.defaultScene = 0;
  }
};

}  // namespace hd::test
