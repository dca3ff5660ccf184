/*
 * Turns the bytes of a binary glTF file into a Model, refusing the file with a ModelFileError at
 * the first fault, so a caller never gets half a model. tinygltf parses the container, with
 * callbacks that refuse other files and leave images undecoded; GlbReader then checks the indices
 * and byte ranges it is asked to follow before reading through them. The order matters:
 * findParents comes before anything that needs a parent or a global matrix, and skins come before
 * meshes, whose joint numbers are checked against them. A clips-only read takes skins without
 * inverse bind matrices, and clip names and lengths, but no materials, meshes or channels.
 */
#include "engine/content/model_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <tiny_gltf.h>

namespace hd {

namespace {

namespace tg = tinygltf;

// The limit, 1,048,576 elements, for an accessor without a buffer view. A 4x4 matrix has 16
// components, so such an accessor yields at most 16,777,216 values.
constexpr std::size_t kMaxZeroElements = std::size_t(1) << 20;

// The file being read and the checks every part of it goes through.
class GlbReader {
 public:
  // Keeps a reference to `gltf`, which must outlive the reader. The parent table is empty until
  // findParents has run.
  GlbReader(const tg::Model& gltf, std::string fileName) : gltf_(gltf), file_(std::move(fileName)) {}

  // The one way out for a bad file. Being noreturn, it lets the checks below go on to use the
  // value they have just tested.
  [[noreturn]] void fail(const std::string& subject, const std::string& what) const {
    throw ModelFileError(ContentError(file_, 0, "", subject.empty() ? what : subject + ": " + what));
  }

  // Indexes without a check, so `node` must come from a loop over the nodes or have passed
  // checkNode.
  std::string nodeSubject(int node) const {
    const std::string& name = gltf_.nodes[std::size_t(node)].name;
    return name.empty() ? "node " + std::to_string(node) : "node '" + name + "'";
  }

  void checkNode(int node, const std::string& subject) const {
    if (node < 0 || std::size_t(node) >= gltf_.nodes.size())
      fail(subject, "node " + std::to_string(node) + " is not in the file (it has " + std::to_string(gltf_.nodes.size()) +
                        " nodes)");
  }

  // Parents from the children lists; a node under two parents or under itself is refused.
  void findParents() {
    // -1 stands for no parent, and the upward walks end on it.
    parent_.assign(gltf_.nodes.size(), -1);
    for (std::size_t n = 0; n < gltf_.nodes.size(); ++n)
      for (int child : gltf_.nodes[n].children) {
        // Must come before the child number is used as an index into parent_.
        checkNode(child, nodeSubject(int(n)) + " child");
        // A child listed twice under the same parent is refused here too, since its entry is
        // already set the second time.
        if (parent_[std::size_t(child)] != -1 || child == int(n))
          fail(nodeSubject(child), "is a child of more than one node");
        parent_[std::size_t(child)] = int(n);
      }
    // Rings of nodes pass the loop above, as each has just one parent. A walk up N nodes without a
    // ring takes fewer than N steps, so more than N proves one: with A under B and B under A, the
    // third step exceeds 2. Once this passes, every other upward walk is sure to end.
    for (std::size_t n = 0; n < gltf_.nodes.size(); ++n) {
      std::size_t steps = 0;
      for (int p = parent_[n]; p != -1; p = parent_[std::size_t(p)])
        if (++steps > gltf_.nodes.size()) fail(nodeSubject(int(n)), "is its own ancestor");
    }
  }

  int parentOf(int node) const { return parent_[std::size_t(node)]; }

  // The bytes of a buffer view, checked to lie inside its buffer.
  std::pair<const std::uint8_t*, std::size_t> viewBytes(int index, const std::string& at) const {
    if (index < 0 || std::size_t(index) >= gltf_.bufferViews.size())
      fail(at, "buffer view " + std::to_string(index) + " is not in the file");
    const tg::BufferView& view = gltf_.bufferViews[std::size_t(index)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= gltf_.buffers.size())
      fail(at, "buffer " + std::to_string(view.buffer) + " is missing");
    const std::vector<unsigned char>& data = gltf_.buffers[std::size_t(view.buffer)].data;
    // Written as a subtraction because offset + length could wrap around. With 100 bytes, offset
    // 90 and length 20, the test is 20 > 10 and fails the view; the first condition keeps the
    // subtraction from going below zero.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      fail(at, "buffer view " + std::to_string(index) + " runs past the end of buffer " + std::to_string(view.buffer));
    return {data.data() + view.byteOffset, view.byteLength};
  }

  // An explicit matrix wins over separate translation, rotation and scale. This and restTransform
  // call each other, but in opposite cases (here without a matrix, there with one), so the calls
  // cannot loop.
  glm::mat4 localMatrix(int node) const {
    const tg::Node& n = gltf_.nodes[std::size_t(node)];
    if (n.matrix.size() == 16) {
      glm::mat4 m;
      // glTF and glm both store matrices by column, so the 16 numbers are copied in order without
      // transposing.
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(n.matrix[std::size_t(i)]);
      return m;
    }
    Vec3 t, s;
    Quat r;
    restTransform(node, t, r, s);
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
  }

  // Each ancestor is multiplied on the left: for C under B under A the result is A * B * C. Needs
  // findParents to have run.
  glm::mat4 globalMatrix(int node) const {
    glm::mat4 m = localMatrix(node);
    for (int p = parentOf(node); p != -1; p = parentOf(p)) m = localMatrix(p) * m;
    return m;
  }

  // The outputs start as the identity transform, so a part that is absent, or has the wrong number
  // of values, keeps its neutral value.
  void restTransform(int node, Vec3& t, Quat& r, Vec3& s) const {
    const tg::Node& n = gltf_.nodes[std::size_t(node)];
    t = Vec3(0.0f);
    r = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    s = Vec3(1.0f);
    if (n.matrix.size() == 16) {
      Vec3 skew;
      Vec4 perspective;
      // Skew and perspective are thrown away, so a sheared matrix keeps its shear in localMatrix
      // but not in the parts returned here.
      glm::decompose(localMatrix(node), s, r, t, skew, perspective);
      return;
    }
    if (n.translation.size() == 3) t = Vec3(float(n.translation[0]), float(n.translation[1]), float(n.translation[2]));
    // glTF writes a quaternion as x, y, z, w, while the constructor takes w first, hence index 3
    // in front.
    if (n.rotation.size() == 4)
      r = Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]));
    if (n.scale.size() == 3) s = Vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
  }

  // The accessor's elements as floats, `width` a element, integer components scaled to 0..1
  // (or -1..1) when normalized. `types` are the element types allowed (TINYGLTF_TYPE_*).
  std::vector<float> floats(int index, std::initializer_list<int> types, bool allowNormalizedInts,
                            const std::string& subject) const {
    const tg::Accessor& a = accessor(index, subject);
    std::string at = subject + " (accessor " + std::to_string(index) + ")";
    if (std::find(types.begin(), types.end(), a.type) == types.end()) fail(at, "has the wrong element type");
    bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // 32-bit integers are refused even when normalized, because componentAsFloat has no case for
    // them and would return 0.
    if (!isFloat && !(allowNormalizedInts && a.normalized && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT &&
                      a.componentType != TINYGLTF_COMPONENT_TYPE_INT))
      fail(at, "has the wrong component type " + std::to_string(a.componentType));
    std::vector<float> out;
    // Gives count * width floats in element order: 10 VEC3 elements become 30 floats, which
    // group() can bundle again.
    readComponents(a, at, [&](const std::uint8_t* p) { out.push_back(componentAsFloat(p, a.componentType)); });
    return out;
  }

  // The accessor's integer components (indices, joint numbers), of the allowed component types.
  std::vector<std::uint32_t> uints(int index, int type, std::initializer_list<int> componentTypes,
                                   const std::string& subject) const {
    // Unlike floats(), the values are taken as they are, without scaling, since they are used as
    // indices.
    const tg::Accessor& a = accessor(index, subject);
    std::string at = subject + " (accessor " + std::to_string(index) + ")";
    if (a.type != type) fail(at, "has the wrong element type");
    if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
      fail(at, "has the wrong component type " + std::to_string(a.componentType));
    std::vector<std::uint32_t> out;
    readComponents(a, at, [&](const std::uint8_t* p) { out.push_back(componentAsUint(p, a.componentType)); });
    return out;
  }

  std::size_t count(int index, const std::string& subject) const { return accessor(index, subject).count; }

  const tg::Model& gltf() const { return gltf_; }

 private:
  // Each read by accessor number passes through here, so a bad number coming from the file is
  // caught before it is used as an index.
  const tg::Accessor& accessor(int index, const std::string& subject) const {
    if (index < 0 || std::size_t(index) >= gltf_.accessors.size())
      fail(subject, "accessor " + std::to_string(index) + " is not in the file");
    return gltf_.accessors[std::size_t(index)];
  }

  // Calls `emit` with the address of each component, element after element. The address may be
  // unaligned and is good only for that component's bytes, which is why the converters copy with
  // memcpy.
  template <class Emit>
  void readComponents(const tg::Accessor& a, const std::string& at, Emit emit) const {
    if (a.sparse.isSparse) fail(at, "is sparse, which models may not use");
    int width = tg::GetNumComponentsInType(std::uint32_t(a.type));
    int size = tg::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (width <= 0 || size <= 0) fail(at, "has an unknown element or component type");
    if (a.bufferView < 0) {
      // No data: every element is zero. The count is then bounded by nothing in the file.
      if (a.count > kMaxZeroElements) fail(at, "has no data and " + std::to_string(a.count) + " elements");
      // Wide enough for the 4 bytes that the converters read at most.
      std::uint8_t zeros[8] = {};
      for (std::size_t i = 0; i < a.count * std::size_t(width); ++i) emit(zeros);
      return;
    }
    auto [viewStart, viewLength] = viewBytes(a.bufferView, at);
    const tg::BufferView& view = gltf_.bufferViews[std::size_t(a.bufferView)];
    // The view's own stride when it has one, else the packed element size; tinygltf gives a value
    // below 1 for a stride it finds invalid.
    int stride = a.ByteStride(view);
    if (stride <= 0) fail(at, "has a bad byte stride");
    std::size_t element = std::size_t(width) * std::size_t(size);
    // An empty accessor reads nothing, and count - 1 would wrap around for it.
    if (a.count > 0) {
      // Guarded against overflow: the last element must end inside the view.
      std::size_t maxCount = std::numeric_limits<std::size_t>::max() / std::size_t(stride);
      // The order of the tests keeps each product and subtraction below from wrapping. The last
      // element needs only its own size, not a full stride: with a view of 100 bytes, offset 4,
      // stride 16 and element 12, a count of 6 leaves 96 - 80 = 16 bytes and fits, while 7 leaves
      // 96 - 96 = 0 and fails.
      if (a.count - 1 > maxCount || a.byteOffset > viewLength ||
          (a.count - 1) * std::size_t(stride) > viewLength - a.byteOffset ||
          element > viewLength - a.byteOffset - (a.count - 1) * std::size_t(stride))
        fail(at, "runs past the end of buffer view " + std::to_string(a.bufferView));
    }
    const std::uint8_t* base = viewStart + a.byteOffset;
    // The stride separates elements, while components inside one element lie next to each other,
    // so interleaved vertex data is read properly.
    for (std::size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < width; ++c) emit(base + i * std::size_t(stride) + std::size_t(c * size));
  }

  // Unsigned integers map to 0..1 and signed ones to -1..1. The signed range has one extra
  // negative value, -128 / 127 being about -1.008, so the result is clamped to -1.
  static float componentAsFloat(const std::uint8_t* p, int type) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return float(*p) / 255.0f;
      case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(float(std::int8_t(*p)) / 127.0f, -1.0f);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return float(v) / 65535.0f;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return std::max(float(v) / 32767.0f, -1.0f);
      }
      default: return 0.0f;
    }
  }

  static std::uint32_t componentAsUint(const std::uint8_t* p, int type) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      default: return 0;
    }
  }

  const tg::Model& gltf_;
  std::string file_;
  // The parent's node index for each node, -1 for a root; filled by findParents.
  std::vector<int> parent_;
};

// Bundles a flat list into vectors, so 6 floats become two Vec3. Floats left over at the end that
// do not fill a vector are dropped.
template <class V>
std::vector<V> group(const std::vector<float>& f) {
  constexpr int n = V::length();
  std::vector<V> out(f.size() / n);
  for (std::size_t i = 0; i < out.size(); ++i)
    for (int c = 0; c < n; ++c) out[i][c] = f[i * n + std::size_t(c)];
  return out;
}

// Each joint after its parent, so a pose can be composed in one pass.
std::vector<int> parentsFirstOrder(const std::vector<int>& parents) {
  // The depth is the number of joints above. With parents {1, -1, 1} the depths are {1, 0, 1} and
  // the order is {1, 0, 2}; the stable sort keeps the file's order among joints of equal depth.
  std::vector<int> depth(parents.size(), 0);
  for (std::size_t j = 0; j < parents.size(); ++j)
    for (int p = parents[j]; p != -1; p = parents[std::size_t(p)]) ++depth[j];
  std::vector<int> order(parents.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = int(j);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[std::size_t(a)] < depth[std::size_t(b)]; });
  return order;
}

// Joints keep the order of the skin's list, because JOINTS_0 in the meshes refers to them by that
// position. `index` must be a valid skin number.
Skeleton readSkin(const GlbReader& r, int index, ModelDetail detail) {
  const tg::Skin& skin = r.gltf().skins[std::size_t(index)];
  std::string subject = "skin '" + (skin.name.empty() ? std::to_string(index) : skin.name) + "'";
  Skeleton s;
  s.name = skin.name;
  // Maps a node number to its joint number, -1 for nodes that are not joints. It is filled
  // completely before the next loop, because a parent may come later in the list than its child.
  std::vector<int> jointOfNode(r.gltf().nodes.size(), -1);
  for (std::size_t j = 0; j < skin.joints.size(); ++j) {
    r.checkNode(skin.joints[j], subject + " joint " + std::to_string(j));
    if (jointOfNode[std::size_t(skin.joints[j])] != -1)
      r.fail(subject, r.nodeSubject(skin.joints[j]) + " is a joint twice");
    jointOfNode[std::size_t(skin.joints[j])] = int(j);
  }
  int firstRoot = -1;
  for (int node : skin.joints) {
    const std::string& name = r.gltf().nodes[std::size_t(node)].name;
    // Animation channels name their joint by node name, so a joint without one could not be
    // matched.
    if (name.empty()) r.fail(subject, "joint node " + std::to_string(node) + " has no name");
    s.jointNames.push_back(name);
    int parent = -1;
    // Climbs to the nearest ancestor that is a joint, passing over plain nodes: for Hips > Helper
    // > Spine with Helper not a joint, the parent of Spine is Hips. -1 means no joint lies above.
    for (int p = r.parentOf(node); p != -1 && parent == -1; p = r.parentOf(p)) parent = jointOfNode[std::size_t(p)];
    s.parents.push_back(parent);
    if (parent == -1 && firstRoot == -1) firstRoot = node;
    Vec3 t, sc;
    Quat q;
    r.restTransform(node, t, q, sc);
    s.restTranslation.push_back(t);
    s.restRotation.push_back(q);
    s.restScale.push_back(sc);
  }
  s.parentsFirst = parentsFirstOrder(s.parents);
  // Takes in the nodes above the first root joint in list order, which the joints' own rest values
  // leave out. With several roots only the first counts; with nothing above it, the field keeps
  // its default.
  if (firstRoot != -1 && r.parentOf(firstRoot) != -1) s.rootParentTransform = r.globalMatrix(r.parentOf(firstRoot));
  // Identity is what glTF prescribes when a skin gives no matrices. A clips-only read keeps it
  // even if the file has some.
  s.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
  if (detail == ModelDetail::Full && skin.inverseBindMatrices >= 0) {
    std::string at = subject + ": inverse bind matrices";
    // Each matrix comes as four Vec4 columns, so joint j owns entries 4j to 4j + 3.
    auto matrices = group<Vec4>(r.floats(skin.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, false, at));
    // Too few would make the loop read past the end; extra matrices are accepted and ignored.
    if (matrices.size() < 4 * skin.joints.size()) r.fail(at, "has fewer matrices than the skin has joints");
    for (std::size_t j = 0; j < skin.joints.size(); ++j)
      s.inverseBind[j] = glm::mat4(matrices[4 * j], matrices[4 * j + 1], matrices[4 * j + 2], matrices[4 * j + 3]);
  }
  return s;
}

// `skin` is null for a node without one. The vertex count is set by POSITION, and every other
// attribute must match it, so the arrays can be indexed together.
MeshPrimitive readPrimitive(const GlbReader& r, const tg::Primitive& prim, const std::string& subject,
                            const Skeleton* skin, std::size_t materialCount) {
  MeshPrimitive out;
  // -1 for an attribute the primitive lacks, which the callers take as not given.
  auto attribute = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  int position = attribute("POSITION");
  if (position < 0) r.fail(subject, "has no POSITION");
  out.positions = group<Vec3>(r.floats(position, {TINYGLTF_TYPE_VEC3}, false, subject + " POSITION"));
  std::size_t vertices = out.positions.size();
  auto sameCount = [&](std::size_t n, const char* what) {
    if (n != vertices) r.fail(subject + " " + what, "has " + std::to_string(n) + " elements for " + std::to_string(vertices) + " vertices");
  };
  if (int normal = attribute("NORMAL"); normal >= 0) {
    out.normals = group<Vec3>(r.floats(normal, {TINYGLTF_TYPE_VEC3}, false, subject + " NORMAL"));
    sameCount(out.normals.size(), "NORMAL");
  }
  // Normalized integers are allowed here and for weights, while positions and normals must be
  // floats.
  if (int uv = attribute("TEXCOORD_0"); uv >= 0) {
    out.uv0 = group<Vec2>(r.floats(uv, {TINYGLTF_TYPE_VEC2}, true, subject + " TEXCOORD_0"));
    sameCount(out.uv0.size(), "TEXCOORD_0");
  }
  int joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
  // Joint numbers and weights are useful only as a pair, so after this test one check of `joints`
  // covers both.
  if ((joints >= 0) != (weights >= 0)) r.fail(subject, "has only one of JOINTS_0 and WEIGHTS_0");
  if (joints >= 0) {
    if (!skin) r.fail(subject, "has JOINTS_0 on a node without a skin");
    out.weights0 = group<Vec4>(r.floats(weights, {TINYGLTF_TYPE_VEC4}, true, subject + " WEIGHTS_0"));
    sameCount(out.weights0.size(), "WEIGHTS_0");
    std::vector<std::uint32_t> j = r.uints(joints, TINYGLTF_TYPE_VEC4,
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}, subject + " JOINTS_0");
    out.joints0.resize(j.size() / 4);
    sameCount(out.joints0.size(), "JOINTS_0");
    // Four numbers belong to each vertex: entry 6 goes to vertex 6 / 4 = 1, slot 6 % 4 = 2. All
    // four slots are checked, even those with weight 0, and the check comes before the number is
    // narrowed to 16 bits.
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (j[i] >= skin->jointNames.size())
        r.fail(subject + " JOINTS_0", "names joint " + std::to_string(j[i]) + " of a skin with " +
                                          std::to_string(skin->jointNames.size()));
      out.joints0[i / 4][i % 4] = std::uint16_t(j[i]);
    }
  }
  // A primitive without an index list leaves out.indices empty.
  if (prim.indices >= 0) {
    out.indices = r.uints(prim.indices, TINYGLTF_TYPE_SCALAR,
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
        subject + " indices");
    // Every index is checked against the vertex count, so later use of the list cannot step
    // outside the vertex arrays.
    for (std::uint32_t i : out.indices)
      if (i >= vertices) r.fail(subject + " indices", "name vertex " + std::to_string(i) + " of " + std::to_string(vertices));
  }
  // A negative number means no material and is passed on as it is.
  if (prim.material >= 0 && std::size_t(prim.material) >= materialCount)
    r.fail(subject, "material " + std::to_string(prim.material) + " is not in the file");
  out.material = prim.material;
  return out;
}

// Walks the nodes rather than the file's meshes, so a mesh placed by two nodes gives two entries,
// each with its own transform and skin. model.skins must already be filled, in file order, because
// the node's skin number indexes it.
void readMeshes(const GlbReader& r, Model& model) {
  const tg::Model& g = r.gltf();
  for (std::size_t n = 0; n < g.nodes.size(); ++n) {
    const tg::Node& node = g.nodes[n];
    if (node.mesh < 0) continue;
    std::string subject = r.nodeSubject(int(n));
    if (std::size_t(node.mesh) >= g.meshes.size()) r.fail(subject, "mesh " + std::to_string(node.mesh) + " is not in the file");
    if (node.skin >= 0 && std::size_t(node.skin) >= g.skins.size())
      r.fail(subject, "skin " + std::to_string(node.skin) + " is not in the file");
    Mesh mesh;
    mesh.node = node.name;
    int parent = r.parentOf(int(n));
    if (parent != -1) mesh.parentNode = g.nodes[std::size_t(parent)].name;
    mesh.nodeTransform = r.globalMatrix(int(n));
    mesh.skin = node.skin;
    const tg::Mesh& source = g.meshes[std::size_t(node.mesh)];
    const Skeleton* skin = node.skin >= 0 ? &model.skins[std::size_t(node.skin)] : nullptr;
    // The number in error messages counts skipped primitives too, so it matches the file. A mesh
    // with no triangles is still added, with an empty list.
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
      // Points and lines (loose edges) are not drawn.
      if (source.primitives[p].mode != TINYGLTF_MODE_TRIANGLES && source.primitives[p].mode != -1) continue;
      std::string at = subject + ": mesh '" + source.name + "' primitive " + std::to_string(p);
      mesh.primitives.push_back(readPrimitive(r, source.primitives[p], at, skin, g.materials.size()));
    }
    model.meshes.push_back(std::move(mesh));
  }
}

// PNG or JPEG, by their first bytes: the only formats a model's textures may use.
bool isPngOrJpeg(const std::uint8_t* bytes, std::size_t size) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
  // The size is tested before the bytes in each half, so data shorter than a signature is simply
  // not recognised.
  return (size >= 4 && std::equal(png, png + 4, bytes)) || (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF);
}

// The image as RGBA8: decoded here from its checked bytes (the loader hands them over unread).
void decodeImage(const GlbReader& r, int index, const std::string& subject, Material& out) {
  const tg::Image& image = r.gltf().images[std::size_t(index)];
  std::string at = subject + ": image " + std::to_string(index);
  // The bytes have two sources: the copy that keepImageBytes made of an inline image, or a buffer
  // view, which replaces it and is checked by viewBytes.
  const std::uint8_t* bytes = image.image.data();
  std::size_t size = image.image.size();
  if (image.bufferView >= 0) std::tie(bytes, size) = r.viewBytes(image.bufferView, at);
  if (size == 0) r.fail(at, "has no data in the file");
  if (!isPngOrJpeg(bytes, size)) r.fail(at, "is neither PNG nor JPEG");
  // The decoder takes the length as an int, so a larger size would be cut by the cast below.
  if (size > std::size_t(std::numeric_limits<int>::max())) r.fail(at, "is too large");
  tg::Image decoded;
  std::string err, warn;
  // The two zeros ask for no particular width or height. The result goes into a separate image,
  // leaving the parsed model unchanged.
  if (!tg::LoadImageData(&decoded, index, &err, &warn, 0, 0, bytes, int(size), nullptr))
    r.fail(at, "cannot be decoded" + (err.empty() ? std::string() : ": " + err));
  // A negative size is raised to 0, so it ends as zero pixels and is refused below instead of
  // turning into a huge unsigned number.
  std::size_t pixels = std::size_t(std::max(decoded.width, 0)) * std::size_t(std::max(decoded.height, 0));
  int bytesPer = decoded.bits / 8;
  // The copy at the end relies on this: four channels of one or two bytes, and enough data for
  // every pixel.
  if (pixels == 0 || decoded.component != 4 || (bytesPer != 1 && bytesPer != 2) ||
      decoded.image.size() < pixels * 4 * std::size_t(bytesPer))
    r.fail(at, "cannot be decoded");
  out.textureWidth = decoded.width;
  out.textureHeight = decoded.height;
  // One byte per channel, whatever the source depth. For 16 bits, channel i reads byte 2i + 1, so
  // 0x1234, stored as 34 12, becomes 0x12; for 8 bits it reads byte i.
  out.textureRgba.resize(pixels * 4);
  // 16-bit channels keep their high byte (little-endian order).
  for (std::size_t i = 0; i < pixels * 4; ++i)
    out.textureRgba[i] = decoded.image[i * std::size_t(bytesPer) + std::size_t(bytesPer - 1)];
}

// Follows the texture to its image. The caller has ruled out a negative textureIndex. An image
// used by two materials is decoded once for each, as every Material holds its own pixels.
void readTexture(const GlbReader& r, int textureIndex, const std::string& subject, Material& out) {
  const tg::Model& g = r.gltf();
  if (std::size_t(textureIndex) >= g.textures.size())
    r.fail(subject, "texture " + std::to_string(textureIndex) + " is not in the file");
  int source = g.textures[std::size_t(textureIndex)].source;
  if (source < 0 || std::size_t(source) >= g.images.size())
    r.fail(subject, "texture " + std::to_string(textureIndex) + " has no image");
  decodeImage(r, source, subject, out);
}

void readMaterials(const GlbReader& r, Model& model) {
  const tg::Model& g = r.gltf();
  // Materials are added in file order with none left out, so a primitive's material number also
  // indexes model.materials.
  for (std::size_t m = 0; m < g.materials.size(); ++m) {
    const tg::Material& source = g.materials[m];
    const tg::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
    Material out;
    out.name = source.name;
    if (pbr.baseColorFactor.size() == 4)
      out.baseColor = Vec4(float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]), float(pbr.baseColorFactor[2]),
                           float(pbr.baseColorFactor[3]));
    out.roughness = float(pbr.roughnessFactor);
    out.metallic = float(pbr.metallicFactor);
    // A negative index means the material has no base colour texture, and the texture fields keep
    // their defaults.
    if (pbr.baseColorTexture.index >= 0)
      readTexture(r, pbr.baseColorTexture.index, "material '" + (source.name.empty() ? std::to_string(m) : source.name) + "'", out);
    model.materials.push_back(std::move(out));
  }
}

// With `timesOnly` the values are not read: a clips-only read needs the length alone.
AnimationChannel readChannel(const GlbReader& r, const tg::Animation& anim, std::size_t c, const std::string& subject,
                             bool timesOnly) {
  // readAnimations has already checked the target node and let through only the three paths
  // handled here, which is why the last case below can stand for scale without a test.
  const tg::AnimationChannel& channel = anim.channels[c];
  AnimationChannel out;
  out.joint = r.gltf().nodes[std::size_t(channel.target_node)].name;
  out.path = channel.target_path == "translation" ? ChannelPath::Translation
             : channel.target_path == "rotation"  ? ChannelPath::Rotation
                                                  : ChannelPath::Scale;
  if (channel.sampler < 0 || std::size_t(channel.sampler) >= anim.samplers.size())
    r.fail(subject, "sampler " + std::to_string(channel.sampler) + " is not in the clip");
  const tg::AnimationSampler& sampler = anim.samplers[std::size_t(channel.sampler)];
  bool cubic = sampler.interpolation == "CUBICSPLINE";
  out.interpolation = sampler.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
  out.times = r.floats(sampler.input, {TINYGLTF_TYPE_SCALAR}, false, subject + " times");
  // Equal neighbouring times are allowed, going backwards is not. Finiteness is tested first
  // because a comparison with NaN is false and would slip through the order test. As a result the
  // last time is the greatest, which the clip length relies on.
  for (std::size_t k = 0; k < out.times.size(); ++k) {
    if (!std::isfinite(out.times[k])) r.fail(subject + " times", "key " + std::to_string(k) + " is not a number");
    if (k > 0 && out.times[k] < out.times[k - 1]) r.fail(subject + " times", "go backwards at key " + std::to_string(k));
  }
  // With the times in order, testing the first covers them all.
  if (!out.times.empty() && !(out.times.front() >= 0.0f)) r.fail(subject + " times", "start before 0");
  if (timesOnly) return out;
  bool rotation = out.path == ChannelPath::Rotation;
  // Only rotations may be stored as normalized integers; translation and scale must be floats.
  std::vector<float> flat = r.floats(sampler.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, rotation,
                                     subject + " values");
  // A cubic key holds three values: in tangent, value, out tangent. Two cubic rotation keys
  // therefore need 2 * 4 * 3 = 24 floats, and the value of key 1 starts at (1 * 3 + 1) * 4 = 16.
  std::size_t width = rotation ? 4 : 3, perKey = cubic ? 3 : 1;
  if (flat.size() != out.times.size() * width * perKey)
    r.fail(subject + " values", "has " + std::to_string(flat.size() / width) + " values for " +
                                    std::to_string(out.times.size()) + " keys");
  // A cubic spline is played through its keys, linearly: the tangents are dropped.
  for (std::size_t k = 0; k < out.times.size(); ++k) {
    const float* v = flat.data() + (k * perKey + (cubic ? 1 : 0)) * width;
    // Rotations stay in the file's x, y, z, w order; translation and scale leave the fourth number
    // 0.
    out.values.push_back(rotation ? Vec4(v[0], v[1], v[2], v[3]) : Vec4(v[0], v[1], v[2], 0.0f));
  }
  Vec3 s;
  Quat q;
  // Only the translation is kept; the rotation and scale are received because restTransform always
  // returns all three.
  r.restTransform(channel.target_node, out.sourceRestTranslation, q, s);
  return out;
}

// Every animation gives one clip, even when all its channels are skipped, so clip numbers match
// the file.
void readAnimations(const GlbReader& r, Model& model, ModelDetail detail) {
  const tg::Model& g = r.gltf();
  for (std::size_t a = 0; a < g.animations.size(); ++a) {
    const tg::Animation& anim = g.animations[a];
    AnimationClip clip;
    // A clip without a name gets one from its position, such as "Animation0" for the first.
    clip.name = anim.name.empty() ? "Animation" + std::to_string(a) : anim.name;
    for (std::size_t c = 0; c < anim.channels.size(); ++c) {
      const tg::AnimationChannel& channel = anim.channels[c];
      std::string subject = "clip '" + clip.name + "' channel " + std::to_string(c);
      r.checkNode(channel.target_node, subject + " target");
      if (channel.target_path != "translation" && channel.target_path != "rotation" && channel.target_path != "scale")
        continue;  // morph weights are not played
      if (g.nodes[std::size_t(channel.target_node)].name.empty()) continue;  // nothing to match a joint by
      // Clips-only reads still go through the channel's times with the same checks, but take just
      // the length from them.
      AnimationChannel read = readChannel(r, anim, c, subject, detail == ModelDetail::ClipsOnly);
      // The clip lasts until the latest key of its channels. Those skipped above do not count
      // towards it.
      if (!read.times.empty()) clip.length = std::max(clip.length, double(read.times.back()));
      if (detail == ModelDetail::Full) clip.channels.push_back(std::move(read));
    }
    model.clips.push_back(std::move(clip));
  }
}

// Images are decoded once their bytes are checked (decodeImage): the loader hands over a buffer
// view's bytes without looking whether the view lies inside its buffer. An image written inline
// (a data URI) comes as the loader's own decoded copy, which is kept for later.
bool keepImageBytes(tg::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
  // Returning true even when nothing is stored lets loading go on; an image left without data is
  // refused by decodeImage if a material uses it.
  if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
  return true;
}

// A .glb carries its own buffers: references to other files are refused.
// Every file "exists", so the refusal below is what the message says.
bool anyFileExists(const std::string&, void*) { return true; }
std::string sameFilePath(const std::string& path, void*) { return path; }
// The message written to `err` becomes part of the error that parseModel throws when loading
// fails.
bool noFileRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "refers to another file, '" + path + "', which a .glb may not";
  return false;
}
bool noFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

}  // namespace

// `fileName` is used for error messages and for the model's name, not to open anything:
// "models/hero.glb" gives the name "hero".
Model parseModel(const std::uint8_t* bytes, std::size_t size, const std::string& fileName, ModelDetail detail) {
  tg::TinyGLTF loader;
  // The callbacks have to be in place before loading, since tinygltf resolves outside references
  // and images during the parse.
  loader.SetFsCallbacks({anyFileExists, sameFilePath, noFileRead, noFileWrite, nullptr});
  loader.SetImageLoader(keepImageBytes, nullptr);
  tg::Model gltf;
  std::string err, warn;
  // The loader takes an unsigned int length, so the size is tested first and the cast cannot cut
  // it. In that case the loader never runs and `err` stays empty, which is how the message comes
  // to say "too large".
  if (size > std::size_t(std::numeric_limits<unsigned int>::max()) ||
      !loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes, static_cast<unsigned int>(size), ""))
    throw ModelFileError(ContentError(fileName, 0, "", "not a readable glTF binary: " + (err.empty() ? "too large" : err)));

  GlbReader reader(gltf, fileName);
  reader.findParents();
  Model model;
  model.name = std::filesystem::path(fileName).stem().string();
  model.detail = detail;
  // Skins are read at either detail level, in file order, and before the meshes that refer to them
  // by number.
  for (std::size_t s = 0; s < gltf.skins.size(); ++s) model.skins.push_back(readSkin(reader, int(s), detail));
  if (detail == ModelDetail::Full) {
    readMaterials(reader, model);
    readMeshes(reader, model);
  }
  readAnimations(reader, model, detail);
  return model;
}

Model loadModelFile(const std::filesystem::path& path, ModelDetail detail) {
  // Builds the exception without throwing it, so each failure below shows its own throw and takes
  // the errno text at that moment.
  auto unreadable = [&](const std::string& why) {
    return ModelFileError(ContentError(path.string(), 0, "", "cannot read the file: " + why));
  };
  // Binary mode, because translating line endings would damage the data on platforms that do so.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw unreadable(std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {  // a folder under the name, a read error
    throw unreadable(std::strerror(errno));
  }
  if (in.bad()) throw unreadable(std::strerror(errno));
  return parseModel(bytes.data(), bytes.size(), path.string(), detail);
}

}  // namespace hd
