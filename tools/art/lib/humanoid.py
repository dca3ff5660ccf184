"""The one humanoid skeleton every person of the cast shares (same joint names and hierarchy,
their own bone lengths), and a person's body, face and outfits around it.

Joints: Hips (the root) > Spine > Chest > Neck > Head; Chest > Shoulder.L > Arm.L > ForeArm.L >
Hand.L (and .R); Hips > Thigh.L > Shin.L > Foot.L (and .R). The rest pose stands on the origin
facing -Y in Blender (+Z in the file), arms hanging 15 degrees out from the sides."""
import math

import bmesh
import bpy
from mathutils import Vector

from . import materials, rig, scene, shapes

ARM_OUT = 15  # degrees from straight down, so the arms stay clear of the body

class Build:
    """A person's measures in metres. height: top of the head; head: its radius; shoulders and
    hips: half widths; limb, waist, chest: radii; arm, leg: length shares of height."""

    def __init__(self, height, head, shoulders, hips, chest, waist, limb, neck=0.05, leg=0.47, arm=0.40):
        self.height, self.head, self.shoulders, self.hips = height, head, shoulders, hips
        self.chest, self.waist, self.limb, self.neck, self.leg, self.arm = chest, waist, limb, neck, leg, arm

    def points(self):
        """Named joint positions."""
        h = self.height
        ankle = 0.045 * h
        hip = ankle + self.leg * h
        knee = ankle + 0.5 * (hip - ankle)
        head_base = h - 2.1 * self.head
        neck_base = head_base - self.neck * h
        chest = hip + 0.55 * (neck_base - hip)
        shoulder_z = neck_base - 0.025 * h
        upper, fore, hand = self.arm * h * 0.45, self.arm * h * 0.38, self.arm * h * 0.2
        down = Vector((math.sin(math.radians(ARM_OUT)), 0, -math.cos(math.radians(ARM_OUT))))
        p = {"pelvis": (0, 0, hip), "waist": (0, 0, hip + 0.35 * (chest - hip)), "chest": (0, 0, chest),
             "neck": (0, 0, neck_base), "headbase": (0, 0, head_base), "headtop": (0, 0, h)}
        for side, sx in (("L", 1), ("R", -1)):
            s = Vector((sx * self.shoulders, 0, shoulder_z))
            e = s + Vector((sx * down.x, 0, down.z)) * upper
            w = e + Vector((sx * down.x, 0, down.z)) * fore
            t = w + Vector((sx * down.x, 0, down.z)) * hand
            p["clavicle." + side] = (sx * 0.03 * h, 0, shoulder_z + 0.01 * h)
            p["shoulder." + side], p["elbow." + side], p["wrist." + side], p["fingers." + side] = s[:], e[:], w[:], t[:]
            x = sx * self.hips * 0.6
            p["hip." + side], p["knee." + side], p["ankle." + side] = (x, 0, hip), (x, 0, knee), (x, 0.01, ankle)
            p["toe." + side] = (x, -0.11 * h, 0.02 * h)
        return p

    def bones(self):
        p = self.points()
        rows = [("Hips", p["pelvis"], p["waist"], None, False),
                ("Spine", p["waist"], p["chest"], "Hips", True),
                ("Chest", p["chest"], p["neck"], "Spine", True),
                ("Neck", p["neck"], p["headbase"], "Chest", True),
                ("Head", p["headbase"], p["headtop"], "Neck", True)]
        for s in ("L", "R"):
            rows += [("Shoulder." + s, p["clavicle." + s], p["shoulder." + s], "Chest", False),
                     ("Arm." + s, p["shoulder." + s], p["elbow." + s], "Shoulder." + s, True),
                     ("ForeArm." + s, p["elbow." + s], p["wrist." + s], "Arm." + s, True),
                     ("Hand." + s, p["wrist." + s], p["fingers." + s], "ForeArm." + s, True)]
        for s in ("L", "R"):
            rows += [("Thigh." + s, p["hip." + s], p["knee." + s], "Hips", False),
                     ("Shin." + s, p["knee." + s], p["ankle." + s], "Thigh." + s, True),
                     ("Foot." + s, p["ankle." + s], p["toe." + s], "Shin." + s, True)]
        return rows


def skeleton(name, build):
    return rig.armature(name, build.bones())


def _graph(build, parts, grow=0.0, extra=None, pad=0.006):
    """Points, edges and (across, front to back) radii of a skin graph over the named chains."""
    p = build.points()
    h, limb = build.height, build.limb
    r = {"pelvis": (build.hips, build.waist * 0.8), "waist": (build.waist, build.waist * 0.75),
         "chest": (build.chest, build.chest * 0.72), "neck": (limb * 1.25, limb * 1.2),
         "headbase": (limb * 1.1, limb * 1.05), "headtop": (0.01, 0.01)}
    for s in ("L", "R"):
        r.update({"clavicle." + s: (limb * 1.1, limb), "shoulder." + s: (limb * 1.1, limb * 1.1),
                  "elbow." + s: (limb * 0.8, limb * 0.8), "wrist." + s: (limb * 0.6, limb * 0.5),
                  "fingers." + s: (limb * 0.75, limb * 0.35), "hip." + s: (limb * 1.6, limb * 1.6),
                  "knee." + s: (limb * 1.0, limb * 1.0), "ankle." + s: (limb * 0.7, limb * 0.7),
                  "toe." + s: (limb * 0.6, limb * 0.45)})
    if extra:
        p.update({k: v[0] for k, v in extra.items()})
        r.update({k: v[1] for k, v in extra.items()})
    names, edges = [], []
    for chain in parts:
        for a, b in zip(chain, chain[1:]):
            for n in (a, b):
                if n not in names:
                    names.append(n)
            edges.append((names.index(a), names.index(b)))
    radii = [tuple(c * (1 + grow) + (pad if grow else 0) for c in r[n]) for n in names]
    return [p[n] for n in names], edges, radii


BODY = [["pelvis", "waist", "chest", "neck", "headbase"],
        ["pelvis", "hip.L", "knee.L", "ankle.L", "toe.L"], ["pelvis", "hip.R", "knee.R", "ankle.R", "toe.R"],
        ["chest", "clavicle.L", "shoulder.L", "elbow.L", "wrist.L", "fingers.L"],
        ["chest", "clavicle.R", "shoulder.R", "elbow.R", "wrist.R", "fingers.R"]]


def body(name, build, arm, skin="#e8b894"):
    """The skin from neck to toes, bound to arm by bone heat."""
    points, edges, radii = _graph(build, BODY)
    obj = shapes.skin_body(name, points, edges, radii)
    materials.assign(obj, materials.material("Skin", skin, 0.6))
    rig.bind_automatic(obj, arm)
    return obj


def face(build, hair="#4a3020", eyes="#2a2a35", skin="#e8b894", style="short"):
    """Head, eyes, nose, mouth and hair, all following the Head joint. style: short, long (to
    the neck), bun, pigtails or bald."""
    p = build.points()
    r = build.head
    c = Vector(p["headbase"]) + Vector((0, 0, r * 1.05))
    mats = [materials.material("Skin", skin, 0.6), materials.material("Eyes", eyes, 0.2),
            materials.material("Hair", hair, 0.8, materials.speckle(5, 0.2)), materials.material("Lips", "#b0605a", 0.5)]
    parts = [(shapes.lump("Skull", r, c, (0.95, 1.0, 1.08), detail=2), 0)]
    for sx in (1, -1):
        parts.append((shapes.lump("Eye", r * 0.15, c + Vector((sx * r * 0.36, -r * 0.88, r * 0.12)),
                                  (1, 0.6, 1.25), detail=2), 1))
    parts.append((shapes.lump("Nose", r * 0.13, c + Vector((0, -r * 1.0, -r * 0.12)), (0.9, 0.8, 1.1), 0), 0))
    parts.append((shapes.lump("Mouth", r * 0.2, c + Vector((0, -r * 0.88, -r * 0.45)), (1.2, 0.4, 0.35), 0), 3))
    if style != "bald":
        parts.append((_hair_cap(r, c, long=style == "long"), 2))
        _bare_under_hair(parts[0][0], r, c, long=style == "long")
    if style == "bun":
        parts.append((shapes.lump("Bun", r * 0.45, c + Vector((0, r * 0.85, r * 0.55)), (1, 1, 1), 1), 2))
    if style == "pigtails":
        for sx in (1, -1):
            parts.append((shapes.lump("Tail", r * 0.3, c + Vector((sx * r * 0.95, r * 0.5, r * 0.05)),
                                      (0.8, 0.8, 1.6), 0), 2))
    for part, slot in parts:
        materials.assign(part, *mats)
        shapes.paint(part, slot)
        rig.bind_rigid(part, "Head")
    return [part for part, _ in parts], mats


def _hair_cap(r, c, long=False):
    """A sphere a little bigger than the skull, open over the face."""
    obj = shapes.lump("Hair", r * 1.1, c + Vector((0, r * 0.08, r * 0.06)), (1.0, 1.02, 1.02), detail=2)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    low = -0.95 if long else -0.35
    cut = [f for f in bm.faces if _face_open(f.calc_center_median() - c, r, low)]
    bmesh.ops.delete(bm, geom=cut, context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def _bare_under_hair(skull, r, c, long):
    """Deletes the skull the hair hides well inside its edge."""
    low = (-0.95 if long else -0.35) + 0.3
    bm = bmesh.new()
    bm.from_mesh(skull.data)
    hidden = []
    for f in bm.faces:
        d = f.calc_center_median() - c
        if (d.y > 0.15 * r or d.z > 0.65 * r) and d.z > low * r:
            hidden.append(f)
    bmesh.ops.delete(bm, geom=hidden, context="FACES")
    bm.to_mesh(skull.data)
    bm.free()


def _face_open(d, r, low):
    front = d.y < -0.1 * r and d.z < 0.45 * r
    under = d.z < low * r
    return front or under


def finish_body(body_obj, parts, mats):
    """Joins the face parts into the body; its slots become skin, eyes, hair, lips."""
    materials.assign(body_obj, *mats)
    scene.select_only(body_obj, *parts)
    bpy.context.view_layer.objects.active = body_obj
    bpy.ops.object.join()
    return body_obj


def outfit(name, build, arm, body_obj, pieces, shoes=None, grow=0.12):
    """Clothes: pieces of (chains of the skin graph, cloth, extra points or None), each a shell
    a little wider than the skin under it (a later piece over an earlier one). cloth: a material,
    or (top, bottom, point): top above the named point, bottom below it, in one seamless shell.
    shoes: a colour for shoes on both feet, or None."""
    mats = []
    for _, cloth, _ in pieces:
        for mat in (cloth[:2] if isinstance(cloth, tuple) else (cloth,)):
            if mat not in mats:
                mats.append(mat)
    shells = []
    for number, (chains, cloth, extra) in enumerate(pieces):
        # Each piece a layer further out than the one before, clear of it.
        points, edges, radii = _graph(build, chains, grow + 0.08 * number, extra, pad=0.006 * (1 + number))
        shell = shapes.skin_body("%s.%d" % (name, number), points, edges, radii)
        materials.assign(shell, *mats)
        if isinstance(cloth, tuple):
            top, bottom, point = cloth
            split = build.points()[point][2]
            arms = _arm_segments(build)
            for poly in shell.data.polygons:
                upper = poly.center.z > split or _near_arm(poly.center, arms, build.limb * 2.5)
                poly.material_index = mats.index(top if upper else bottom)
        else:
            shapes.paint(shell, mats.index(cloth))
        shells.append(shell)
    for number, inner in enumerate(shells):
        # An outer piece hides what it covers of the inner ones (their hulls need not agree).
        outer = shells[number + 1:]
        for cover in outer:
            tuck_under(inner, [cover], reach=0.03)
        if outer:
            _cut_covered(inner, outer, 0.004, every=False)
    obj = shapes.join(name, shells) if len(shells) > 1 else shells[0]
    obj.name = obj.data.name = name
    rig.bind_like(obj, arm, body_obj)
    if shoes:
        _add_shoes(obj, build, materials.material("Shoes" + shoes.lstrip("#"), shoes, 0.4))
    return obj


def _arm_segments(build):
    p = build.points()
    return [(Vector(p[a + s]), Vector(p[b + s])) for s in (".L", ".R")
            for a, b in (("shoulder", "elbow"), ("elbow", "wrist"), ("wrist", "fingers"))]


def _near_arm(point, segments, reach):
    """A sleeve hangs below the waist: it is still the top."""
    for a, b in segments:
        ab = b - a
        t = max(0.0, min(1.0, (point - a).dot(ab) / ab.length_squared))
        if (a + ab * t - point).length < reach:
            return True
    return False


def _add_shoes(obj, build, mat):
    p = build.points()
    parts = []
    for s in ("L", "R"):
        a, t = Vector(p["ankle." + s]), Vector(p["toe." + s])
        mid = (a + t) / 2
        shoe = shapes.lump("Shoe", 1.0, (mid.x, mid.y, build.limb * 0.6),
                           (build.limb * 1.0, (a - t).length * 0.75 + build.limb * 0.3, build.limb * 0.7), detail=2)
        rig.bind_rigid(shoe, "Foot." + s)
        parts.append(shoe)
    obj.data.materials.append(mat)
    for shoe in parts:
        materials.assign(shoe, *obj.data.materials)
        shapes.paint(shoe, len(obj.data.materials) - 1)
    scene.select_only(obj, *parts)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.join()


# Pieces of clothing by the chains of the skin graph they cover.
def _sleeves(to):
    return [["chest", "clavicle.L", "shoulder.L"] + to("L"), ["chest", "clavicle.R", "shoulder.R"] + to("R")]


TOP = [["pelvis", "waist", "chest", "neck"]]
SHORT_SLEEVES = TOP + _sleeves(lambda s: ["elbow." + s])
LONG_SLEEVES = TOP + _sleeves(lambda s: ["elbow." + s, "wrist." + s])
SLEEVELESS = TOP + _sleeves(lambda s: [])
# From the waist, so the hips are a fork of three and the Skin modifier rounds them.
TROUSERS = [["waist", "pelvis", "hip.L", "knee.L", "ankle.L"], ["pelvis", "hip.R", "knee.R", "ankle.R"]]
SHORTS = [["waist", "pelvis", "hip.L", "knee.L"], ["pelvis", "hip.R", "knee.R"]]
# A skirt, dress or coat hangs from the waist to the point "hem" (see hem()).
SKIRT = [["hem", "waist"]]
DRESS = [["hem", "waist", "chest", "neck"]] + _sleeves(lambda s: [])
COAT = [["hem", "waist", "chest", "neck"]] + _sleeves(lambda s: ["elbow." + s, "wrist." + s])


def hem(build, length=0.5, flare=1.7):
    """The extra point where a skirt ends: length is the share of the way from the hips to the
    knees (above 1 below the knees), flare its width against the hips'."""
    p = build.points()
    z = p["pelvis"][2] - length * (p["pelvis"][2] - p["knee.L"][2])
    return {"hem": ((0, 0, z), (build.hips * flare, build.hips * flare * 0.85))}


def person(name, build, skin, hair, style, outfits):
    """A person: the skeleton node name with the meshes Body and Outfit0, Outfit1, ... under it.
    outfits: (pieces, shoes colour or None) each, as outfit() takes them, or a number: the same
    clothes as that earlier outfit (one mesh, a second node), when the game asks for them by
    another number too."""
    arm = skeleton(name, build)
    body_obj = body("Body", build, arm, skin)
    made = {}
    for number, wear in enumerate(outfits):
        if not isinstance(wear, int):
            made[number] = outfit("Outfit%d" % number, build, arm, body_obj, *wear)
    for number, wear in enumerate(outfits):
        if isinstance(wear, int):
            twin = made[wear].copy()  # shares the mesh, its weights and its armature
            twin.name = "Outfit%d" % number
            scene.link(twin)
    clothes = list(made.values())
    tuck_under(body_obj, clothes)
    hide_covered(body_obj, clothes)
    parts, mats = face(build, hair=hair, skin=skin, style=style)
    finish_body(body_obj, parts, mats)
    return arm


def tuck_under(body_obj, clothes, reach=0.015, depth=0.003):
    """Pulls skin that shows just through a piece of clothing (a shoulder through its seam, where
    the two hulls round off differently) back under it."""
    for v in body_obj.data.vertices:
        for cloth in clothes:
            found, location, normal, _ = cloth.closest_point_on_mesh(v.co)
            out = (v.co - location).dot(normal) if found else -1.0
            if -depth < out < reach:
                v.co = v.co - normal * (out + depth)


def hide_covered(body_obj, clothes, margin=0.004):
    """Deletes the skin every outfit covers: it is never seen, and costs pixels to draw."""
    if clothes:
        _cut_covered(body_obj, clothes, margin)


def _cut_covered(obj, covers, margin, every=True):
    """Deletes the faces of obj that lie deeper than margin inside every one of covers (or,
    every=False, inside any one)."""
    test = all if every else any
    deep = {v.index: test(_inside(c, v.co, margin) for c in covers) for v in obj.data.vertices}
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    covered = [f for f in bm.faces if all(deep[v.index] for v in f.verts)]
    bmesh.ops.delete(bm, geom=covered, context="FACES_ONLY")
    loose = [v for v in bm.verts if not v.link_faces]
    bmesh.ops.delete(bm, geom=loose, context="VERTS")
    bm.to_mesh(obj.data)
    bm.free()


def _inside(obj, point, margin):
    found, location, normal, _ = obj.closest_point_on_mesh(point)
    return found and (location - point).dot(normal) > margin
