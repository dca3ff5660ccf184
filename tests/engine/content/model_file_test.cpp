/*
 * Checks what parseModel and loadModelFile make of a binary glTF file, and what they say about a
 * damaged one. A test takes a GlbFixture, edits its glTF document where needed and turns it into
 * bytes through parse or parseError, so an edit made after that call has no effect on the result.
 * The good-file tests compare the resulting Model value by value. The damage tests run from a
 * table: a case breaks one fresh fixture, and the error text must start with the file and name the
 * part at fault. The last tests leave the fixture's bytes behind for hand-made ones and for real
 * files in the temp directory.
 */
#include "engine/content/model_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/engine/content/glb_fixture.hpp"

namespace hd::test {
namespace {

// Serialises the fixture and reads the bytes back from memory. The path is a label here, with
// nothing opened under it: its stem becomes the model's name and its full text starts the error
// messages. The byte buffer is gone when this returns, so the Model has to own the data that the
// tests look at afterwards.
Model parse(const GlbFixture& f, ModelDetail detail = ModelDetail::Full) {
  std::vector<std::uint8_t> b = f.bytes();
  return parseModel(b.data(), b.size(), "models/Rigged.glb", detail);
}

// The message of the error parsing throws; "" when it reads.
std::string parseError(const GlbFixture& f, ModelDetail detail = ModelDetail::Full) {
  try {
    // The Model is dropped, as just the throw matters here. An exception of another type is not
    // caught and fails the test by itself, so a case cannot pass on, say, a std::bad_alloc.
    parse(f, detail);
  } catch (const ModelFileError& e) {
    // Checked here so that the tests that go through this helper also cover the structured file
    // field, not just the text.
    EXPECT_EQ(e.error.file, "models/Rigged.glb");
    return e.what();
  }
  return "";
}

TEST(ModelFile, SkinnedTriangleRoundTrip) {
  Model m = parse(GlbFixture());
  EXPECT_EQ(m.name, "Rigged");
  ASSERT_EQ(m.meshes.size(), 1u);
  const Mesh& body = m.meshes[0];
  EXPECT_EQ(body.node, "Body");
  EXPECT_EQ(body.parentNode, "Armature");
  EXPECT_EQ(body.skin, 0);
  // Index 3 picks the column that holds the translation, with 1 as its last element. The mesh
  // hangs under the armature, so its transform has to include the parent's offset of 5 along z.
  EXPECT_EQ(body.nodeTransform[3], Vec4(0, 0, 5, 1));  // the armature's place
  ASSERT_EQ(body.primitives.size(), 1u);
  const MeshPrimitive& p = body.primitives[0];
  EXPECT_EQ(p.positions, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(p.normals, (std::vector<Vec3>(3, Vec3(0, 0, 1))));
  EXPECT_EQ(p.uv0, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
  using J = std::array<std::uint16_t, 4>;
  // Four joint slots per vertex, paired by position with the four weights below. Vertex 2 reads as
  // joint 0 at 0.25 and joint 1 at 0.75. The unused slots name joint 0 with weight 0, so they add
  // nothing to the pose.
  EXPECT_EQ(p.joints0, (std::vector<J>{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}));
  EXPECT_EQ(p.weights0, (std::vector<Vec4>{{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.25f, 0.75f, 0, 0}}));
  EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(p.material, 0);

  ASSERT_EQ(m.materials.size(), 1u);
  const Material& cloth = m.materials[0];
  EXPECT_EQ(cloth.name, "Cloth");
  EXPECT_EQ(cloth.baseColor, Vec4(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(cloth.roughness, 0.25f);
  EXPECT_FLOAT_EQ(cloth.metallic, 0.0f);
  EXPECT_EQ(cloth.textureWidth, 2);
  EXPECT_EQ(cloth.textureHeight, 1);
  // Two pixels of four bytes in one row: opaque red, then blue with alpha 128. The uneven alpha
  // shows that the fourth channel comes from the image and is not filled in as 255.
  EXPECT_EQ(cloth.textureRgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

  ASSERT_EQ(m.skins.size(), 1u);
  const Skeleton& rig = m.skins[0];
  EXPECT_EQ(rig.name, "Rig");
  EXPECT_EQ(rig.jointNames, (std::vector<std::string>{"Hips", "Spine"}));
  // Parents are positions in jointNames, not node numbers of the file: Spine hangs under entry 0,
  // Hips, and -1 marks a joint whose parent is not in the skeleton.
  EXPECT_EQ(rig.parents, (std::vector<int>{-1, 0}));
  // An order of joint numbers in which a parent comes before its children, so that poses can be
  // combined in one pass.
  EXPECT_EQ(rig.parentsFirst, (std::vector<int>{0, 1}));
  EXPECT_EQ(rig.restTranslation, (std::vector<Vec3>{{0, 1, 0}, {0, 0.5f, 0}}));
  EXPECT_EQ(rig.restScale, (std::vector<Vec3>(2, Vec3(1))));
  // Undoes the Spine's bind position: Hips at height 1 plus Spine at 0.5 above it gives 1.5, hence
  // -1.5. The armature's 5 along z is not part of it; that offset is kept apart in
  // rootParentTransform, checked next.
  EXPECT_EQ(rig.inverseBind[1][3], Vec4(0, -1.5f, 0, 1));
  EXPECT_EQ(rig.rootParentTransform[3], Vec4(0, 0, 5, 1));
  EXPECT_EQ(rig.findJoint("Spine"), 1);
  EXPECT_EQ(rig.findJoint("Tail"), -1);
}

TEST(ModelFile, ClipsKeepTheirNamesLengthsAndKeys) {
  Model m = parse(GlbFixture());
  ASSERT_EQ(m.clips.size(), 2u);
  const AnimationClip* walk = m.findClip("Walk");
  ASSERT_NE(walk, nullptr);
  // The length equals the time of the last key, here 2 from the keys 0, 1 and 2.
  EXPECT_DOUBLE_EQ(walk->length, 2.0);
  ASSERT_EQ(walk->channels.size(), 2u);
  // Channels refer to joints by name instead of by node number, which is why a channel on an
  // unnamed node has to be dropped, as a later test checks.
  EXPECT_EQ(walk->channels[0].joint, "Spine");
  EXPECT_EQ(walk->channels[0].path, ChannelPath::Rotation);
  EXPECT_EQ(walk->channels[0].interpolation, Interpolation::Linear);
  EXPECT_EQ(walk->channels[0].times, (std::vector<float>{0, 1, 2}));
  // Values are four floats whatever the path. For a rotation they are a quaternion in x, y, z, w
  // order, so this one is a half turn about z.
  EXPECT_EQ(walk->channels[0].values[2], Vec4(0, 0, 1, 0));
  EXPECT_EQ(walk->channels[1].joint, "Hips");
  EXPECT_EQ(walk->channels[1].path, ChannelPath::Translation);
  // The rest position of the joint in the clip's own file, the same (0, 1, 0) that the skeleton
  // gives for Hips. It travels with the channel, so it can be read without the skin.
  EXPECT_EQ(walk->channels[1].sourceRestTranslation, Vec3(0, 1, 0));
  const AnimationClip* wave = m.findClip("Wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_DOUBLE_EQ(wave->length, 1.5);
  EXPECT_EQ(wave->channels[0].interpolation, Interpolation::Step);
  EXPECT_EQ(m.findClip("Run"), nullptr);
}

TEST(ModelFile, NormalizedIntegerWeightsReadAsFractions) {
  GlbFixture f;
  // Twelve bytes make three vertices of four weights. Normalized, a byte stands for its value over
  // 255: 255 gives 1, 51 gives 0.2 and 204 gives 0.8.
  f.weights = f.addBytes({255, 0, 0, 0, 0, 255, 0, 0, 51, 204, 0, 0}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4);
  // Without this flag bytes are refused as weights; the WeightsOfUnnormalizedIntegers case below
  // covers that.
  f.gltf.accessors[std::size_t(f.weights)].normalized = true;
  // The primitive stores the accessor's number, so it must be pointed at the new accessor.
  // Changing f.weights alone would leave the old float weights in the file.
  f.gltf.meshes[0].primitives[0].attributes["WEIGHTS_0"] = f.weights;
  Model m = parse(f);
  const std::vector<Vec4>& w = m.meshes[0].primitives[0].weights0;
  EXPECT_EQ(w[1], Vec4(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(w[2].x, 0.2f);
  EXPECT_FLOAT_EQ(w[2].y, 0.8f);
}

TEST(ModelFile, AnAccessorWithoutDataReadsAsZeros) {
  GlbFixture f;
  // With -1 the accessor has no buffer view, which glTF allows and defines as zeros. The count
  // still comes from the accessor, so three zero normals are expected and not an empty list.
  f.gltf.accessors[std::size_t(f.normals)].bufferView = -1;
  Model m = parse(f);
  EXPECT_EQ(m.meshes[0].primitives[0].normals, (std::vector<Vec3>(3, Vec3(0))));
}

TEST(ModelFile, CubicSplineClipsPlayThroughTheirKeys) {
  GlbFixture f;
  // in-tangent, value, out-tangent per key
  f.addClip("Bob", {{1, "translation", "CUBICSPLINE", {0, 1}, {9, 9, 9, 0, 1, 0, 9, 9, 9, 9, 9, 9, 0, 2, 0, 9, 9, 9},
                     TINYGLTF_TYPE_VEC3}});
  Model m = parse(f);
  const AnimationClip* bob = m.findClip("Bob");
  ASSERT_NE(bob, nullptr);
  // The tangents are dropped and the keys are joined by straight lines, so the channel must report
  // Linear; Step or a cubic mode would not match the values it holds.
  EXPECT_EQ(bob->channels[0].interpolation, Interpolation::Linear);
  // Two keys of three Vec3 make 18 floats. The values are floats 3 to 5, (0, 1, 0), and 12 to 14,
  // (0, 2, 0). The nines fill the tangents, so a 9 in the result would mean the wrong part of a
  // key was taken. The fourth element is filled with 0.
  EXPECT_EQ(bob->channels[0].values, (std::vector<Vec4>{{0, 1, 0, 0}, {0, 2, 0, 0}}));
}

TEST(ModelFile, ClipsOnlyReadsNoVerticesNorImages) {
  GlbFixture f;
  // Vertex data and the image both broken: a full read fails, a clips-only read never looks.
  f.gltf.accessors[std::size_t(f.positions)].count = 1000;
  // Overwrites the second byte of the image, which is part of the signature that tells its format.
  // The offset goes from the image to its view and on to the place in the shared buffer.
  f.gltf.buffers[0].data[f.gltf.bufferViews[f.gltf.images[0].bufferView].byteOffset + 1] = 'X';
  // Proves that the damage counts in a full read. Without this line the clips-only read below
  // could pass on a file that was still good.
  EXPECT_NE(parseError(f), "");
  Model m = parse(f, ModelDetail::ClipsOnly);
  EXPECT_EQ(m.detail, ModelDetail::ClipsOnly);
  EXPECT_TRUE(m.meshes.empty());
  EXPECT_TRUE(m.materials.empty());
  ASSERT_EQ(m.clips.size(), 2u);
  EXPECT_EQ(m.clips[0].name, "Walk");
  EXPECT_DOUBLE_EQ(m.clips[0].length, 2.0);
  // Lengths are known although the keys are not handed out, so a caller can list clips and their
  // durations but cannot play them from this Model.
  EXPECT_TRUE(m.clips[0].channels.empty());
  EXPECT_DOUBLE_EQ(m.clips[1].length, 1.5);
  ASSERT_EQ(m.skins.size(), 1u);
  EXPECT_EQ(m.skins[0].jointNames, (std::vector<std::string>{"Hips", "Spine"}));
}

TEST(ModelFile, ChannelsOnUnnamedNodesAndMorphWeightsAreLeftOut) {
  GlbFixture f;
  // Node 1 is Hips, the target of one of Walk's two channels.
  f.gltf.nodes[1].name = "";
  f.gltf.skins.clear();  // an unnamed joint would be an error of its own
  // The skin list is now empty, so the mesh node must let go of its skin number, or parsing would
  // stop at a skin that is not in the file. The joint and weight attributes go for a like reason:
  // they are refused on a node without a skin.
  f.gltf.nodes[3].skin = -1;
  f.gltf.meshes[0].primitives[0].attributes.erase("JOINTS_0");
  f.gltf.meshes[0].primitives[0].attributes.erase("WEIGHTS_0");
  f.addClip("Morph", {{3, "weights", "LINEAR", {0, 1}, {0, 1}, TINYGLTF_TYPE_SCALAR}});
  Model m = parse(f);
  // Spine's channel stays and the one on the unnamed node is gone, with no error raised.
  ASSERT_EQ(m.findClip("Walk")->channels.size(), 1u);
  EXPECT_EQ(m.findClip("Walk")->channels[0].joint, "Spine");
  // The clip itself remains, with its one channel left out, so it can still be found by name.
  EXPECT_TRUE(m.findClip("Morph")->channels.empty());
}

// One way to damage a good file. breakIt changes the fixture before it becomes bytes, and the
// strings in messageHas must then occur in the error text, in whatever order.
struct BrokenFile {
  // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  std::function<void(GlbFixture&)> breakIt;
  std::vector<std::string> messageHas;  // the part at fault, and what is wrong with it
};

class ModelFileErrors : public ::testing::TestWithParam<BrokenFile> {};

// Builds a fresh fixture per case, so damage from one row cannot reach another. An empty message
// ends the test at once, since it means that the file was accepted.
TEST_P(ModelFileErrors, NameTheFileAndThePartAtFault) {
  GlbFixture f;
  GetParam().breakIt(f);
  std::string message = parseError(f);
  ASSERT_NE(message, "") << "the broken file was read";
  // rfind with position 0 can match at the very start alone, which makes this a test for a prefix.
  EXPECT_EQ(message.rfind("models/Rigged.glb: ", 0), 0u) << message;
  for (const std::string& part : GetParam().messageHas) EXPECT_NE(message.find(part), std::string::npos) << message;
}

// Makes a rotation channel on node 2, Spine, with one value per time. The value (0.5, 0.5, 0.5,
// 0.5) has length 1 and the counts agree, so in the cases that use it the times are the one thing
// wrong.
GlbFixture::ChannelSpec spineTurn(std::vector<float> times) {
  return {2, "rotation", "LINEAR", times, std::vector<float>(times.size() * 4, 0.5f), TINYGLTF_TYPE_VEC4};
}

// The expected texts hold the fixture's own numbers, such as accessor 0 for positions, 1 for
// normals and 4 for weights, or node 3 for Body. A change in the order in which the fixture adds
// its parts changes these strings too. The cases also use one number for an accessor and for its
// buffer view, which holds as long as both lists grow together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFileErrors,
    ::testing::Values(
        BrokenFile{"MissingBuffer", [](GlbFixture& f) { f.gltf.bufferViews[std::size_t(f.normals)].buffer = 3; },
                   {"node 'Body': mesh 'BodyMesh' primitive 0 NORMAL (accessor 1)", "buffer 3 is missing"}},
        BrokenFile{"MissingBufferView",
                   [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.uvs)].bufferView = 99; },
                   {"node 'Body'", "TEXCOORD_0 (accessor 2)", "buffer view 99 is not in the file"}},
        BrokenFile{"AccessorPastItsView", [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.positions)].count = 4; },
                   {"node 'Body'", "POSITION (accessor 0)", "runs past the end of buffer view 0"}},
        BrokenFile{"AccessorOffsetPastItsView",
                   [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.positions)].byteOffset = 40; },
                   {"POSITION (accessor 0)", "runs past the end of buffer view 0"}},
        BrokenFile{"ViewPastItsBuffer", [](GlbFixture& f) { f.gltf.bufferViews[std::size_t(f.normals)].byteLength = 1 << 20; },
                   {"NORMAL (accessor 1)", "runs past the end of buffer 0"}},
        BrokenFile{"ZeroAccessorOfNoEnd",
                   [](GlbFixture& f) {
                     // No view means no bytes to measure the count against, so the usual check for
                     // running past the end cannot catch it. The count needs a limit of its own
                     // before memory is set aside: 2 to the 40th elements of three floats would
                     // take 12 TiB.
                     f.gltf.accessors[std::size_t(f.normals)].bufferView = -1;
                     // The 1 is widened before the shift, as shifting a 32-bit int by 40 is
                     // undefined. The result is the 1099511627776 in the expected text.
                     f.gltf.accessors[std::size_t(f.normals)].count = std::size_t(1) << 40;
                   },
                   {"NORMAL (accessor 1)", "has no data and 1099511627776 elements"}},
        BrokenFile{"MissingAccessor", [](GlbFixture& f) { f.gltf.meshes[0].primitives[0].attributes["NORMAL"] = 77; },
                   {"node 'Body'", "NORMAL", "accessor 77 is not in the file"}},
        BrokenFile{"SkinJointNotANode", [](GlbFixture& f) { f.gltf.skins[0].joints[1] = 42; },
                   {"skin 'Rig' joint 1", "node 42 is not in the file"}},
        BrokenFile{"SkinJointUnnamed", [](GlbFixture& f) { f.gltf.nodes[2].name = ""; },
                   {"skin 'Rig'", "joint node 2 has no name"}},
        BrokenFile{"WeightsOfTheWrongType",
                   [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.weights)].type = TINYGLTF_TYPE_VEC3; },
                   {"node 'Body'", "WEIGHTS_0 (accessor 4)", "wrong element type"}},
        BrokenFile{"WeightsOfUnnormalizedIntegers",
                   [](GlbFixture& f) {
                     // 5121 in the message is this type's number in glTF, as 5126 is that of
                     // float. The type has to be refused before the count is compared with the
                     // three vertices, or the message would speak of 12 elements.
                     f.gltf.accessors[std::size_t(f.weights)].componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
                     // Twelve elements of four bytes fill the same 48 bytes as three of four
                     // floats, so the accessor still fits its view and its size is no ground for
                     // an error.
                     f.gltf.accessors[std::size_t(f.weights)].count = 12;
                   },
                   {"WEIGHTS_0 (accessor 4)", "wrong component type 5121"}},
        BrokenFile{"WeightsWithoutJoints", [](GlbFixture& f) { f.gltf.meshes[0].primitives[0].attributes.erase("JOINTS_0"); },
                   {"node 'Body'", "only one of JOINTS_0 and WEIGHTS_0"}},
        BrokenFile{"JointsOfFloats",
                   [](GlbFixture& f) { f.gltf.meshes[0].primitives[0].attributes["JOINTS_0"] = f.weights; },
                   {"JOINTS_0 (accessor 4)", "wrong component type 5126"}},
        BrokenFile{"JointNumberPastTheSkin",
                   [](GlbFixture& f) { f.gltf.buffers[0].data[f.gltf.bufferViews[std::size_t(f.joints)].byteOffset] = 7; },
                   {"node 'Body'", "JOINTS_0", "names joint 7 of a skin with 2"}},
        BrokenFile{"JointsOnARigidMesh", [](GlbFixture& f) { f.gltf.nodes[3].skin = -1; },
                   {"node 'Body'", "JOINTS_0 on a node without a skin"}},
        BrokenFile{"IndexPastTheVertices",
                   [](GlbFixture& f) { f.gltf.buffers[0].data[f.gltf.bufferViews[std::size_t(f.indices)].byteOffset] = 3; },
                   {"node 'Body'", "indices", "name vertex 3 of 3"}},
        BrokenFile{"NormalsShort", [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.normals)].count = 2; },
                   {"NORMAL", "has 2 elements for 3 vertices"}},
        BrokenFile{"NoPositions", [](GlbFixture& f) { f.gltf.meshes[0].primitives[0].attributes.erase("POSITION"); },
                   {"node 'Body': mesh 'BodyMesh' primitive 0", "has no POSITION"}},
        BrokenFile{"MeshNotInTheFile", [](GlbFixture& f) { f.gltf.nodes[3].mesh = 5; },
                   {"node 'Body'", "mesh 5 is not in the file"}},
        BrokenFile{"SkinNotInTheFile", [](GlbFixture& f) { f.gltf.nodes[3].skin = 5; },
                   {"node 'Body'", "skin 5 is not in the file"}},
        BrokenFile{"MaterialNotInTheFile", [](GlbFixture& f) { f.gltf.meshes[0].primitives[0].material = 4; },
                   {"node 'Body'", "material 4 is not in the file"}},
        BrokenFile{"ImageNeitherPngNorJpeg",
                   [](GlbFixture& f) { f.gltf.buffers[0].data[f.gltf.bufferViews[f.gltf.images[0].bufferView].byteOffset + 1] = 'X'; },
                   {"material 'Cloth': image 0", "is neither PNG nor JPEG"}},
        BrokenFile{"ImageUndecodable",
                   [](GlbFixture& f) { f.gltf.buffers[0].data[f.gltf.bufferViews[f.gltf.images[0].bufferView].byteOffset + 12] = 'X'; },
                   {"material 'Cloth': image 0", "cannot be decoded"}},
        BrokenFile{"ImageViewPastItsBuffer",
                   [](GlbFixture& f) { f.gltf.bufferViews[f.gltf.images[0].bufferView].byteLength = 1 << 16; },
                   {"material 'Cloth': image 0", "runs past the end of buffer 0"}},
        BrokenFile{"ImageViewMissing", [](GlbFixture& f) { f.gltf.images[0].bufferView = 50; },
                   {"not a readable glTF binary"}},
        BrokenFile{"TextureWithoutImage", [](GlbFixture& f) { f.gltf.textures[0].source = 3; },
                   {"material 'Cloth'", "texture 0 has no image"}},
        BrokenFile{"TextureMissing", [](GlbFixture& f) { f.gltf.materials[0].pbrMetallicRoughness.baseColorTexture.index = 2; },
                   {"material 'Cloth'", "texture 2 is not in the file"}},
        BrokenFile{"ChildNotANode", [](GlbFixture& f) { f.gltf.nodes[1].children.push_back(12); },
                   {"node 'Hips' child", "node 12 is not in the file"}},
        BrokenFile{"NodeUnderTwoParents", [](GlbFixture& f) { f.gltf.nodes[0].children.push_back(2); },
                   {"node 'Spine'", "is a child of more than one node"}},
        BrokenFile{"NodeItsOwnAncestor", [](GlbFixture& f) { f.gltf.nodes[2].children.push_back(1); },
                   {"node 'Hips'", "child of more than one node"}},
        BrokenFile{"ClipTargetNotANode", [](GlbFixture& f) { f.gltf.animations[0].channels[1].target_node = 30; },
                   {"clip 'Walk' channel 1 target", "node 30 is not in the file"}},
        BrokenFile{"ClipSamplerMissing", [](GlbFixture& f) { f.gltf.animations[1].channels[0].sampler = 3; },
                   {"clip 'Wave' channel 0", "sampler 3 is not in the clip"}},
        BrokenFile{"ClipTimesBackwards", [](GlbFixture& f) { f.addClip("Back", {spineTurn({0, 2, 1})}); },
                   {"clip 'Back' channel 0 times", "go backwards at key 2"}},
        BrokenFile{"ClipTimesBeforeZero", [](GlbFixture& f) { f.addClip("Early", {spineTurn({-1, 1})}); },
                   {"clip 'Early' channel 0 times", "start before 0"}},
        BrokenFile{"ClipTimesNotNumbers", [](GlbFixture& f) { f.addClip("Nan", {spineTurn({0, std::nanf("")})}); },
                   {"clip 'Nan' channel 0 times", "key 1 is not a number"}},
        BrokenFile{"ClipValuesShort",
                   [](GlbFixture& f) {
                     // Eight floats make two quaternions against three times, so the last key has
                     // no value.
                     f.addClip("Short", {{2, "rotation", "LINEAR", {0, 1, 2}, {0, 0, 0, 1, 0, 0, 0, 1}, TINYGLTF_TYPE_VEC4}});
                   },
                   {"clip 'Short' channel 0 values", "has 2 values for 3 keys"}},
        BrokenFile{"ClipRotationAsVec3",
                   [](GlbFixture& f) {
                     // Six floats make two Vec3 for two keys. The counts agree, which leaves the
                     // element type as the one fault.
                     f.addClip("Flat", {{2, "rotation", "LINEAR", {0, 1}, {0, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3}});
                   },
                   {"clip 'Flat' channel 0 values", "wrong element type"}},
        BrokenFile{"InverseBindsShort", [](GlbFixture& f) { f.gltf.accessors[std::size_t(f.inverseBinds)].count = 1; },
                   {"skin 'Rig': inverse bind matrices", "fewer matrices than the skin has joints"}},
        BrokenFile{"SparseAccessor", [](GlbFixture& f) {
                     // Fills in the whole sparse block with views that exist, so that the refusal
                     // is for being sparse and not for a missing piece.
                     auto& a = f.gltf.accessors[std::size_t(f.normals)];
                     a.sparse.isSparse = true;
                     a.sparse.count = 1;
                     a.sparse.indices.bufferView = f.indices;
                     a.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
                     a.sparse.values.bufferView = f.normals;
                   },
                   {"NORMAL (accessor 1)", "is sparse"}}),
    [](const ::testing::TestParamInfo<BrokenFile>& param) { return std::string(param.param.name); });

TEST(ModelFile, BytesThatAreNotAGlbNameTheFile) {
  const std::string text = "{\"asset\": not json";
  try {
    parseModel(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), "models/Text.glb");
    // FAIL returns from the test instead of throwing, so the handler below does not swallow it.
    FAIL() << "read";
  } catch (const ModelFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("models/Text.glb: not a readable glTF binary", 0), 0u) << e.what();
  }
  // A null pointer with size 0 is what an empty buffer may hand over; it has to end in the same
  // error type and not in a read.
  EXPECT_THROW(parseModel(nullptr, 0, "models/Empty.glb"), ModelFileError);
}

// A .glb of a JSON chunk alone.
std::vector<std::uint8_t> glbOfJson(std::string json) {
  while (json.size() % 4) json += ' ';
  // Appends a number with its lowest byte first, as the format asks, whatever the byte order of
  // the machine: 300 becomes 44, 1, 0, 0.
  auto word = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  std::vector<std::uint8_t> out = {'g', 'l', 'T', 'F'};
  word(out, 2);
  // The total counts the 12-byte file header, the 8-byte chunk header and the JSON. Both lengths
  // are taken after the padding: 10 characters grow to 12, giving a total of 32 and a chunk length
  // of 12.
  word(out, std::uint32_t(12 + 8 + json.size()));
  word(out, std::uint32_t(json.size()));
  out.insert(out.end(), {'J', 'S', 'O', 'N'});
  out.insert(out.end(), json.begin(), json.end());
  return out;
}

TEST(ModelFile, AGlbThatNamesAnotherFileIsRefused) {
  // The buffer has a uri, so its four bytes would have to come from outside the .glb. Written by
  // hand, as the fixture keeps its data inside the file.
  std::vector<std::uint8_t> b = glbOfJson(R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":4,"uri":"model_file_test.cpp"}]})");
  try {
    parseModel(b.data(), b.size(), "models/Linked.glb");
    FAIL() << "read";
  } catch (const ModelFileError& e) {
    EXPECT_NE(std::string(e.what()).find("another file, 'model_file_test.cpp'"), std::string::npos) << e.what();
  }
}

TEST(ModelFile, UnreadableFileNamesIt) {
  std::filesystem::path missing = std::filesystem::temp_directory_path() / "hd_model_file_test_missing.glb";
  // Clears a leftover of that name, since the test depends on the file not being there.
  std::filesystem::remove(missing);
  try {
    loadModelFile(missing);
    FAIL() << "read";
  } catch (const ModelFileError& e) {
    // From disk the error carries the whole path as it was passed in, not just the file name.
    EXPECT_EQ(e.error.file, missing.string());
    EXPECT_NE(std::string(e.what()).find("cannot read the file"), std::string::npos) << e.what();
  }
  // A folder where the file should be.
  EXPECT_THROW(loadModelFile(std::filesystem::temp_directory_path()), ModelFileError);
}

TEST(ModelFile, LoadsFromDiskNamedByTheStem) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hd_model_file_test";
  std::filesystem::create_directories(dir);
  GlbFixture().writeTo(dir / "PlayerBoy.glb");
  Model m = loadModelFile(dir / "PlayerBoy.glb");
  // The name comes from the file name without its extension; the fixture was never told of it.
  EXPECT_EQ(m.name, "PlayerBoy");
  EXPECT_EQ(m.meshes.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hd::test
