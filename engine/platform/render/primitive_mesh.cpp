/*
 * Builds unit shapes as vertex and index lists. buildMesh picks a shape function, which feeds
 * positions and normals to a local Builder and returns the Builder's MeshData. The Builder settles
 * the winding from the corner normals, so a shape function may list its corners in either turn but
 * must get the normals right. Round bodies share vertices through a grid of indices, while faces
 * that meet at a hard edge get corners of their own.
 */
#include "engine/platform/render/primitive_mesh.hpp"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace hd::platform {

namespace {

// Steps around a full turn. The round grid stores kSegments + 1 = 33 columns a row, the last lying
// on the first.
constexpr int kSegments = 32;
constexpr int kRings = 12;

class Builder {
 public:
  // Indices are 16 bits wide, so a mesh must stay under 65536 vertices. The largest here, the
  // capsule, has 14 rows of 33, which is 462.
  std::uint16_t vertex(glm::vec3 p, glm::vec3 n) {
    data.vertices.push_back(MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}});
    return std::uint16_t(data.vertices.size() - 1);
  }
  // Keeps every triangle counter-clockwise around the normals of its corners.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const glm::vec3 pa = pos(a), pb = pos(b), pc = pos(c);
    const glm::vec3 facing = glm::cross(pb - pa, pc - pa);
    const glm::vec3 wanted = nrm(a) + nrm(b) + nrm(c);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-8
    // (the root of 1e-14, halved). At a pole two corners of a grid cell coincide and one of its
    // two triangles vanishes.
    if (glm::dot(facing, facing) < 1e-14f) return;  // collapsed at a pole
    // Exchanging two corners reverses the turn. The sum of the three normals is compared because
    // on a round body no single corner speaks for the whole triangle.
    if (glm::dot(facing, wanted) < 0) std::swap(b, c);
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  // The corners must follow one another around the edge: a to c is the diagonal the two triangles
  // share.
  void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // New corners, added in the order written: the arguments of one call are evaluated in an
  // order each compiler picks (gcc right to left, clang left to right), and so would the
  // vertices be, and the mesh differ from one build to the other.
  struct Corner {
    glm::vec3 position, normal;
  };
  std::uint16_t vertex(const Corner& c) { return vertex(c.position, c.normal); }
  void quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    const std::uint16_t ia = vertex(a), ib = vertex(b), ic = vertex(c), id = vertex(d);
    quad(ia, ib, ic, id);
  }
  void triangle(const Corner& a, const Corner& b, const Corner& c) {
    const std::uint16_t ia = vertex(a), ib = vertex(b), ic = vertex(c);
    triangle(ia, ib, ic);
  }
  // One step of a fan: the centre is an index used again, the two rim corners are new vertices.
  void triangle(std::uint16_t a, const Corner& b, const Corner& c) {
    const std::uint16_t ib = vertex(b), ic = vertex(c);
    triangle(a, ib, ic);
  }
  MeshData data;

 private:
  glm::vec3 pos(std::uint16_t i) const {
    const auto& v = data.vertices[i].position;
    return {v[0], v[1], v[2]};
  }
  glm::vec3 nrm(std::uint16_t i) const {
    const auto& v = data.vertices[i].normal;
    return {v[0], v[1], v[2]};
  }
};

// u and v are half edges, so the face measures 2u by 2v. Their order decides which way it looks: u
// along +y and v along +x give a normal along -z, and exchanging them gives +z.
void flatFace(Builder& b, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  b.quad(Builder::Corner{centre - u - v, n}, Builder::Corner{centre + u - v, n}, Builder::Corner{centre + u + v, n},
         Builder::Corner{centre - u + v, n});
}

MeshData box() {
  Builder b;
  const float h = 0.5f;
  flatFace(b, {h, 0, 0}, {0, h, 0}, {0, 0, h});
  flatFace(b, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  flatFace(b, {0, h, 0}, {0, 0, h}, {h, 0, 0});
  flatFace(b, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  flatFace(b, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  flatFace(b, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
  return b.data;
}

// A sphere of radius 0.5 whose upper half is raised by `stretch` and lower half lowered by it
// (0 gives the sphere, 0.5 the capsule).
MeshData roundBody(float stretch) {
  Builder b;
  // An odd ring count is raised to the next even one, so that a ring falls exactly on the equator,
  // where the capsule's halves part. With 12, that is ring 6.
  const int rings = kRings + (kRings % 2);
  std::vector<std::uint16_t> grid;
  for (int r = 0; r <= rings; ++r) {
    const float theta = glm::pi<float>() * float(r) / float(rings);
    // The equator counts as the upper half. For the capsule it sits at y = 0.5, and its copy below
    // goes to y = -0.5.
    const float lift = r <= rings / 2 ? stretch : -stretch;
    // The closing column repeats the first angle, so a cell can reach column s + 1 without
    // wrapping around.
    for (int s = 0; s <= kSegments; ++s) {
      const float phi = glm::two_pi<float>() * float(s) / float(kSegments);
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      grid.push_back(b.vertex(n * 0.5f + glm::vec3(0, lift, 0), n));
    }
    // The capsule's straight middle: the equator ring again, lowered.
    if (stretch > 0 && r == rings / 2) {
      for (int s = 0; s <= kSegments; ++s) {
        const float phi = glm::two_pi<float>() * float(s) / float(kSegments);
        const glm::vec3 n(std::cos(phi), 0, std::sin(phi));
        grid.push_back(b.vertex(n * 0.5f - glm::vec3(0, stretch, 0), n));
      }
    }
  }
  // Counted from the grid because the capsule has one row more than the sphere, 14 instead of 13.
  const int rows = int(grid.size()) / (kSegments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const auto at = [&](int rr, int ss) { return grid[std::size_t(rr * (kSegments + 1) + ss)]; };
      b.quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
  return b.data;
}

MeshData cylinder(bool caps) {
  Builder b;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = glm::two_pi<float>() * float(s) / float(kSegments);
    const float a1 = glm::two_pi<float>() * float(s + 1) / float(kSegments);
    const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    b.quad(Builder::Corner{n0 * 0.5f + glm::vec3(0, -0.5f, 0), n0}, Builder::Corner{n1 * 0.5f + glm::vec3(0, -0.5f, 0), n1},
           Builder::Corner{n1 * 0.5f + glm::vec3(0, 0.5f, 0), n1}, Builder::Corner{n0 * 0.5f + glm::vec3(0, 0.5f, 0), n0});
  }
  if (caps)
    for (float y : {0.5f, -0.5f}) {
      const glm::vec3 n(0, y > 0 ? 1 : -1, 0);
      // A cap needs its own centre and rim vertices, as its normal points along y while the side's
      // point outwards.
      const std::uint16_t centre = b.vertex({0, y, 0}, n);
      for (int s = 0; s < kSegments; ++s) {
        const float a0 = glm::two_pi<float>() * float(s) / float(kSegments);
        const float a1 = glm::two_pi<float>() * float(s + 1) / float(kSegments);
        b.triangle(centre, Builder::Corner{{std::cos(a0) * 0.5f, y, std::sin(a0) * 0.5f}, n},
                   Builder::Corner{{std::cos(a1) * 0.5f, y, std::sin(a1) * 0.5f}, n});
      }
    }
  // Without caps the inside of the tube can be seen, so its faces must not be culled.
  b.data.twoSided = !caps;
  return b.data;
}

MeshData arrow() {
  Builder b;
  const glm::vec3 up(0, 1, 0);
  // The shaft is 0.32 wide and runs from z = -0.5 to 0.05; there the head starts at full width and
  // narrows to the tip at z = 0.5.
  b.quad(Builder::Corner{{-0.16f, 0, -0.5f}, up}, Builder::Corner{{0.16f, 0, -0.5f}, up}, Builder::Corner{{0.16f, 0, 0.05f}, up},
         Builder::Corner{{-0.16f, 0, 0.05f}, up});
  b.triangle(Builder::Corner{{-0.5f, 0, 0.05f}, up}, Builder::Corner{{0.5f, 0, 0.05f}, up}, Builder::Corner{{0, 0, 0.5f}, up});
  b.data.twoSided = true;
  return b.data;
}

MeshData disc() {
  Builder b;
  const glm::vec3 n(0, 0, -1);
  const std::uint16_t centre = b.vertex({0, 0, 0}, n);
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = glm::two_pi<float>() * float(s) / float(kSegments);
    const float a1 = glm::two_pi<float>() * float(s + 1) / float(kSegments);
    // These angles turn counter-clockwise seen from +z, but the normal is -z, so Builder::triangle
    // exchanges the rim corners.
    b.triangle(centre, Builder::Corner{{std::cos(a0) * 0.5f, std::sin(a0) * 0.5f, 0}, n},
               Builder::Corner{{std::cos(a1) * 0.5f, std::sin(a1) * 0.5f, 0}, n});
  }
  b.data.twoSided = true;
  return b.data;
}

// Takes whole edges and halves them for flatFace. The normal is u x v: z x x gives the plane's +y,
// y x x the quad's -z.
MeshData flat(glm::vec3 u, glm::vec3 v) {
  Builder b;
  flatFace(b, {0, 0, 0}, u * 0.5f, v * 0.5f);
  b.data.twoSided = true;
  return b.data;
}

}  // namespace

MeshData buildMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Sphere: return roundBody(0.0f);
    case MeshShape::Capsule: return roundBody(0.5f);
    case MeshShape::Cylinder: return cylinder(true);
    case MeshShape::Plane: return flat({0, 0, 1}, {1, 0, 0});
    case MeshShape::Quad: return flat({0, 1, 0}, {1, 0, 0});
    case MeshShape::Arrow: return arrow();
    case MeshShape::Column: return cylinder(false);
    case MeshShape::Disc: return disc();
  }
  // Reached only by a value outside the enumeration, since the switch returns for all nine shapes.
  return box();
}

// The match is exact, case included. Arrow, Column and Disc have no content name and are asked for
// by the renderer's own code.
std::optional<MeshShape> meshShapeFor(std::string_view contentShape) {
  if (contentShape == "box") return MeshShape::Box;
  if (contentShape == "sphere") return MeshShape::Sphere;
  if (contentShape == "capsule") return MeshShape::Capsule;
  if (contentShape == "cylinder") return MeshShape::Cylinder;
  if (contentShape == "plane") return MeshShape::Plane;
  if (contentShape == "quad") return MeshShape::Quad;
  return std::nullopt;
}

}  // namespace hd::platform
