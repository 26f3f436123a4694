#!/usr/bin/env python3
"""Builds the second and third levels from the kit of the first one.

Each level is a dark map with a lit camp: the player, a truck stocking a shelf with crates, a
till filling a cash desk with money, a bin, and gates that open lit ground with a new source
behind them. The layouts and prices are the tables at the end of this file; everything else is
the kit. The output is deterministic (decorations are placed with a seeded generator), so running
the script again gives the same files.

    tools/levels/generate_levels.py            writes assets/levels/level_2.json, level_3.json,
                                               the levels' prices in configs/unlockables.json
                                               and the kit's templates in templates/props (which
                                               the hand-made first level uses too); it also puts
                                               the upgrades store into the first level's file
    tools/levels/generate_levels.py --check    fails if those files differ from what it builds
    tools/levels/generate_levels.py --report   prints where the gate labels fall on the screen
                                               at each level's start
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
UNLOCKABLES = ASSETS / "configs" / "unlockables.json"
PROPS = ASSETS / "templates" / "props"

# Every level is walkable from -BOUNDS_HALF to BOUNDS_HALF on x and z, fenced in by
# templates/props/level_bounds; the ground runs on well past the fence, so the camera never
# shows the void beyond it.
BOUNDS_HALF = 32.0
GROUND_SIZE = 120

# The icons of the UI, drawn from procedural shapes (templates/ui).
MONEY_ICON = "templates/ui/coin_icon"
CRATE_ICON = "templates/ui/crate_icon"


def num(value):
    """A coordinate rounded for the file: integers stay integers."""
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


def vec(values):
    return [num(v) for v in values]


def renderer(mesh, color, lit=True, **extra):
    component = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if lit:
        component["litByCircles"] = True
    component.update(extra)
    return component


def node(name, position=None, scale=None, components=None, children=None, rotation=None,
         active=None):
    result = {"name": name}
    if position is not None:
        result["position"] = vec(position)
    if rotation is not None:
        result["rotation"] = vec(rotation)
    if scale is not None:
        result["scale"] = num(scale) if isinstance(scale, (int, float)) else vec(scale)
    if active is not None:
        result["active"] = active
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result


def part(name, position, scale, mesh, color, lit=True, rotation=None):
    """One mesh of a prop."""
    return node(name, position, scale, [renderer(mesh, color, lit)], rotation=rotation)


def rotate_y(offset, degrees):
    """A local offset (x, z) turned about the vertical axis as the engine turns objects."""
    angle = math.radians(degrees)
    x, z = offset
    return (x * math.cos(angle) + z * math.sin(angle), -x * math.sin(angle) + z * math.cos(angle))


# --- Palette and the prop templates -----------------------------------------------------------
#
# The props are templates in templates/props, written by this script and instanced by every
# level (the first one too). One palette holds them together: the ground is calmer and darker
# than what stands on it, woods and paints are warm, and the pads the player uses are saturated
# discs with a darker rim, one colour for each use, so they read against ground and props alike.

WOOD = "#9A6A40"
WOOD_LIGHT = "#C08A55"
WOOD_DARK = "#5E3C24"
METAL = "#C3C8D0"
RUBBER = "#26262C"
GLASS = "#9FD8F5"
LAMP = "#FFE9A8"

PAD_CRATES = ("#2E8FE6", "#1B5C9C")  # pad and rim: where crates are taken or stocked
PAD_MONEY = ("#F6C945", "#B3862A")   # where money is collected
PAD_BIN = ("#EF6B5B", "#A33F37")     # where crates are thrown away
PAD_GATE = "#FFF3D8"                 # a gate's pad, its rim in the colour of what it costs
GATE_RIM = {"Money": "#E0A526", "Supplies": "#D9702E"}


def template_ref(name, address, position=None, rotation=None, scale=None, overrides=None):
    """An instance of a prop template."""
    result = {"name": name}
    if position is not None:
        result["position"] = vec(position)
    if rotation is not None:
        result["rotation"] = vec(rotation)
    if scale is not None:
        result["scale"] = num(scale) if isinstance(scale, (int, float)) else vec(scale)
    result["template"] = address
    if overrides:
        result["overrides"] = overrides
    return result


def colors(**parts):
    """Overrides giving parts of a template their colours."""
    return {path.replace("_", " "): {"MeshRenderer": {"color": color}}
            for path, color in parts.items()}


def glow(name, position, scale, mesh, color, rotation=None):
    """A part that shines in its own colour: unshaded and never darkened."""
    return node(name, position, scale,
                [{"type": "MeshRenderer", "mesh": mesh, "color": color, "lit": False}],
                rotation=rotation)


def obstacle(shape="Box"):
    return {"type": "NavigationObstacle", "shape": shape}


def solid(name, position, scale, mesh, color, shape=None, lit=True, rotation=None):
    """A part that units on the navigation mesh walk around."""
    result = part(name, position, scale, mesh, color, lit, rotation)
    result["components"].append(obstacle(shape or ("Cylinder" if mesh == "Cylinder" else "Box")))
    return result


def shadow(radius, opacity=0.4, scale=None, position=None):
    return node("Shadow", position, scale,
                [{"type": "BlobShadow", "radius": radius, "opacity": opacity}])


def pad(diameter, colors_):
    """The disc the player stands on to use a piece, with a darker rim."""
    face, rim = colors_
    return [part("Rim", (0, 0.02, 0), (diameter + 0.24, 0.04, diameter + 0.24), "Cylinder", rim),
            part("Pad", (0, 0.04, 0), (diameter, 0.06, diameter), "Cylinder", face)]


def wheel(name, position, diameter=0.9, width=0.36):
    """A wheel on an axle along x: tyre and hub."""
    x, y, z = position
    return [part(name, position, (diameter, width, diameter), "Cylinder", RUBBER,
                 rotation=[0, 0, 90]),
            part(name + " Hub", (x + (0.01 if x > 0 else -0.01), y, z),
                 (diameter * 0.45, width, diameter * 0.45), "Cylinder", METAL,
                 rotation=[0, 0, 90])]


def supply_truck_model():
    """A box truck, its cab towards -z: bonnet, cab with windows, a cargo box with doors at the
    back, three axles."""
    cab = "#D94A3D"
    parts = [
        part("Chassis", (0, 0.62, 0.15), (1.8, 0.26, 4.7), "Box", "#3A3A42"),
        part("Bonnet", (0, 1.0, -2.3), (1.9, 0.62, 0.8), "RoundedBox", cab),
        part("Grille", (0, 0.98, -2.71), (1.1, 0.38, 0.04), "Box", "#2A2A30"),
        glow("Lamp L", (-0.68, 1.05, -2.71), (0.26, 0.04, 0.26), "Cylinder", LAMP,
             rotation=[90, 0, 0]),
        glow("Lamp R", (0.68, 1.05, -2.71), (0.26, 0.04, 0.26), "Cylinder", LAMP,
             rotation=[90, 0, 0]),
        part("Bumper", (0, 0.64, -2.78), (2.02, 0.24, 0.2), "RoundedBox", METAL),
        solid("Cab", (0, 1.45, -1.45), (2.0, 1.6, 1.3), "RoundedBox", cab),
        part("Windscreen", (0, 1.78, -2.11), (1.7, 0.62, 0.04), "Box", GLASS),
        part("Window L", (-1.01, 1.78, -1.55), (0.04, 0.56, 0.78), "Box", GLASS),
        part("Window R", (1.01, 1.78, -1.55), (0.04, 0.56, 0.78), "Box", GLASS),
        part("Roof Light", (0, 2.3, -1.45), (0.9, 0.1, 0.22), "RoundedBox", "#F2A93B"),
        solid("Cargo", (0, 1.85, 0.85), (2.16, 2.1, 3.2), "RoundedBox", "#EEE8DC"),
        part("Stripe", (0, 1.35, 0.85), (2.2, 0.26, 3.0), "Box", cab),
        part("Doors", (0, 1.85, 2.46), (1.9, 1.86, 0.04), "Box", "#D9D1C2"),
        part("Door Gap", (0, 1.85, 2.49), (0.04, 1.86, 0.02), "Box", "#8C8477"),
        part("Handle", (0.18, 1.7, 2.5), (0.06, 0.36, 0.04), "Box", METAL),
    ]
    for name, z in (("Wheel Front", -1.85), ("Wheel Middle", 0.75), ("Wheel Back", 1.75)):
        for side, x in (("L", -0.93), ("R", 0.93)):
            parts += wheel("%s %s" % (name, side), (x, 0.45, z))
    parts.append(shadow(1.0, 0.5, scale=(1.35, 1, 2.9), position=(0, 0, 0.1)))
    return node("Supply Truck", children=parts)


def goods_row(y, z, width, seed):
    """Goods standing on a board: boxes, jars and cans of a few colours, placed the same way
    every time."""
    rng = random.Random(seed)
    shades = ["#E76F51", "#F4A261", "#E9C46A", "#2A9D8F", "#8AB17D", "#F1FAEE", "#A06CD5"]
    parts = []
    x = -width / 2 + 0.12
    index = 0
    while x < width / 2 - 0.12:
        kind = rng.choice(["Box", "Jar", "Can"])
        color = rng.choice(shades)
        if kind == "Box":
            w, h = 0.26, rng.uniform(0.22, 0.3)
            parts.append(part("Goods %d" % index, (x + w / 2, y + h / 2, z), (w, h, 0.24),
                              "RoundedBox", color))
        elif kind == "Jar":
            w, h = 0.18, 0.24
            parts.append(part("Goods %d" % index, (x + w / 2, y + h / 2, z), (w, h, w),
                              "Cylinder", color))
            parts.append(part("Goods %d Lid" % index, (x + w / 2, y + h + 0.02, z),
                              (w * 0.8, 0.04, w * 0.8), "Cylinder", METAL))
        else:
            w, h = 0.15, 0.2
            parts.append(part("Goods %d" % index, (x + w / 2, y + h / 2, z), (w, h, w),
                              "Cylinder", color))
        x += w + 0.06
        index += 1
    return parts


def storage_shelf_model():
    """A crate stand: a low table the crates are piled on in front, a rack of goods behind."""
    parts = pad(2.8, PAD_CRATES) + [
        solid("Table", (0, 0.19, 0), (1.9, 0.34, 0.8), "RoundedBox", WOOD),
        solid("Rack", (0, 0.06, 0.82), (2.0, 0.12, 0.42), "Box", WOOD_DARK),
    ]
    for i, x in enumerate((-0.97, 0.97)):
        for j, z in enumerate((0.65, 1.0)):
            parts.append(part("Upright %d%d" % (i, j), (x, 0.85, z), (0.08, 1.7, 0.08), "Box",
                              WOOD_DARK))
    for level, y in enumerate((0.75, 1.35)):
        parts.append(part("Board %d" % level, (0, y, 0.82), (2.02, 0.06, 0.44), "RoundedBox",
                          WOOD_LIGHT))
        for goods in goods_row(y + 0.03, 0.86, 1.8, seed=level):
            goods["name"] = "Board %d %s" % (level, goods["name"])
            parts.append(goods)
    parts.append(part("Sign", (0, 1.82, 0.8), (1.2, 0.24, 0.05), "RoundedBox", PAD_CRATES[0]))
    parts.append(shadow(1.0, 0.35, scale=(1.1, 1, 0.8), position=(0, 0, 0.3)))
    return node("Storage Shelf", children=parts)


def cash_desk_model():
    """A counter the till's money is stacked on, with a light top and a till drawer."""
    parts = pad(2.6, PAD_MONEY) + [
        solid("Counter", (0, 0.36, 0), (1.6, 0.72, 0.9), "RoundedBox", "#4D5A6B"),
        part("Top", (0, 0.76, 0), (1.72, 0.08, 1.0), "RoundedBox", "#EDE6D8"),
        part("Panel", (0, 0.36, -0.46), (1.3, 0.46, 0.03), "Box", "#3B4654"),
        part("Coin Mark", (0, 0.38, -0.48), (0.3, 0.02, 0.3), "Cylinder", PAD_MONEY[0],
             rotation=[90, 0, 0]),
        shadow(1.0, 0.35, scale=(1.0, 1, 0.7)),
    ]
    return node("Cash Desk", children=parts)


def till_model():
    """A till on a stand: keys, a glowing screen and a drawer."""
    parts = [
        solid("Stand", (0, 0.42, 0), (0.8, 0.84, 0.6), "RoundedBox", "#2F3A48"),
        part("Body", (0, 1.0, 0), (0.78, 0.32, 0.6), "RoundedBox", "#46566B"),
        part("Drawer", (0, 0.92, -0.31), (0.62, 0.12, 0.03), "Box", "#1F2833"),
        part("Keys", (0, 1.18, -0.1), (0.56, 0.05, 0.3), "RoundedBox", "#D9DEE5"),
        part("Screen Post", (0, 1.3, 0.15), (0.08, 0.2, 0.08), "Box", "#1F2833"),
        part("Screen", (0, 1.48, 0.12), (0.56, 0.3, 0.06), "RoundedBox", "#1F2833",
             rotation=[-15, 0, 0]),
        glow("Display", (0, 1.48, 0.085), (0.46, 0.22, 0.02), "Box", "#7BE495",
             rotation=[-15, 0, 0]),
        shadow(0.55, 0.4, scale=(1.0, 1, 0.8)),
    ]
    return node("Till", children=parts)


def bin_model():
    """A bin with two bands round it and a lid with a handle."""
    parts = pad(2.0, PAD_BIN) + [
        solid("Can", (0, 0.52, 0), (0.9, 0.96, 0.9), "Cylinder", "#4F7A5A"),
        part("Band Low", (0, 0.3, 0), (0.94, 0.06, 0.94), "Cylinder", "#3A5C43"),
        part("Band High", (0, 0.78, 0), (0.94, 0.06, 0.94), "Cylinder", "#3A5C43"),
        part("Lid", (0, 1.04, 0), (1.0, 0.1, 1.0), "Cylinder", "#35523D"),
        part("Handle", (0, 1.13, 0), (0.36, 0.08, 0.12), "RoundedBox", METAL),
        shadow(0.6, 0.4),
    ]
    return node("Bin", children=parts)


def gate_lock_model():
    """A padlock on a post: what a closed gate shows over its pad."""
    parts = [
        part("Post", (0, 0.65, 0), (0.16, 1.3, 0.16), "RoundedBox", WOOD_DARK, lit=False),
        part("Shackle L", (-0.17, 1.8, 0), (0.09, 0.36, 0.09), "Cylinder", METAL, lit=False),
        part("Shackle R", (0.17, 1.8, 0), (0.09, 0.36, 0.09), "Cylinder", METAL, lit=False),
        part("Shackle Top", (0, 1.98, 0), (0.44, 0.1, 0.1), "RoundedBox", METAL, lit=False),
        part("Body", (0, 1.42, 0), (0.66, 0.56, 0.28), "RoundedBox", "#F2B632", lit=False),
        part("Keyhole", (0, 1.4, -0.145), (0.09, 0.2, 0.02), "Box", "#4A3510", lit=False),
        shadow(0.45, 0.35),
    ]
    return node("Gate Lock", children=parts)


def gate_flag_model():
    """The flag an opened gate flies."""
    return node("Gate Flag", children=[
        part("Pole", (0, 1.1, 0), (0.08, 2.2, 0.08), "Cylinder", METAL, lit=False),
        part("Knob", (0, 2.24, 0), (0.16, 0.16, 0.16), "Sphere", "#F2B632", lit=False),
        part("Flag", (0.32, 1.9, 0), (0.6, 0.38, 0.05), "RoundedBox", "#4CC46A", lit=False),
    ])


def pine_model():
    """A pine: a trunk and three tiers of needles, darker below."""
    return node("Pine", children=[
        solid("Trunk", (0, 0.35, 0), (0.26, 0.7, 0.26), "Cylinder", "#6B4A2E"),
        part("Crown Low", (0, 1.05, 0), (1.6, 1.0, 1.6), "Cone", "#2C6B3F"),
        part("Crown Middle", (0, 1.55, 0), (1.25, 0.9, 1.25), "Cone", "#347A47"),
        part("Crown Top", (0, 2.0, 0), (0.85, 0.8, 0.85), "Cone", "#3E8A52"),
        shadow(0.9, 0.4),
    ])


def round_tree_model():
    """A broadleaf tree: a trunk and a crown of three round clumps."""
    return node("Round Tree", children=[
        solid("Trunk", (0, 0.5, 0), (0.28, 1.0, 0.28), "Cylinder", "#6B4A2E"),
        part("Crown", (0, 1.65, 0), (1.6, 1.35, 1.6), "Sphere", "#4C9141"),
        part("Crown Side", (0.55, 1.35, 0.2), (1.0, 0.85, 1.0), "Sphere", "#5BA34D"),
        part("Crown Top", (-0.35, 2.1, -0.15), (0.9, 0.75, 0.9), "Sphere", "#67B057"),
        shadow(1.0, 0.4),
    ])


def apple_tree_model():
    """A round fruit tree with red apples in its crown."""
    model = round_tree_model()
    model["name"] = "Apple Tree"
    apples = ((0.55, 1.55, -0.55), (-0.6, 1.5, -0.4), (0.1, 1.2, -0.75), (0.95, 1.2, -0.1),
              (-0.2, 2.05, -0.55), (0.5, 2.0, 0.45))
    model["children"][-1:-1] = [part("Apple %d" % i, at, (0.2, 0.2, 0.2), "Sphere", "#D7263D")
                                for i, at in enumerate(apples)]
    return model


def rock_model():
    """A rock of a big stone, a smaller one against it and a chip; 1 across at scale 1."""
    return node("Rock", children=[
        solid("Big", (0, 0.22, 0), (1.0, 0.62, 0.84), "Sphere", "#8E8A80"),
        part("Small", (0.42, 0.12, 0.26), (0.56, 0.4, 0.5), "Sphere", "#A29E94"),
        part("Chip", (-0.42, 0.08, 0.3), (0.28, 0.22, 0.26), "RoundedBox", "#7D796F",
             rotation=[12, 35, 8]),
        shadow(0.7, 0.3),
    ])


# --- The upgrades store: a kiosk by each camp whose pad opens the store's screen -------------

PAD_STORE = ("#9B6BDB", "#5F3F96")  # where upgrades are bought
STORE_TEMPLATE = "templates/props/upgrades_store"
# Where each level's store stands (x, z): in the camp's light, clear of its other pads and of
# the way from the start to the first gates.
STORE_PLACES = {"level_1": (-2.6, 3.4), "level_2": (-2.4, -5.2), "level_3": (-1.9, -5.9)}
LEVEL_1 = ASSETS / "levels" / "level_1.json"


def upgrades_store_model():
    """A kiosk behind its pad: a counter under a striped awning, goods on it and a sign with an
    arrow pointing up."""
    stripes = [part("Awning %d" % i, (-1.05 + i * 0.7, 2.72, 1.85), (0.7, 0.12, 1.3), "Box",
                    PAD_STORE[0] if i % 2 == 0 else "#F7F2FF", rotation=[-12, 0, 0])
               for i in range(4)]
    parts = pad(2.4, PAD_STORE) + [
        solid("Booth", (0, 0.5, 2.05), (2.4, 1.0, 1.0), "RoundedBox", "#F2EBDD"),
        part("Front", (0, 0.52, 1.54), (2.1, 0.46, 0.03), "Box", PAD_STORE[0]),
        part("Counter Top", (0, 1.05, 2.0), (2.6, 0.1, 1.2), "RoundedBox", WOOD_LIGHT),
        part("Back Wall", (0, 1.6, 2.6), (2.4, 3.2, 0.12), "Box", "#E4DAF5"),
        part("Post L", (-1.2, 1.7, 1.45), (0.12, 2.0, 0.12), "Box", WOOD_DARK),
        part("Post R", (1.2, 1.7, 1.45), (0.12, 2.0, 0.12), "Box", WOOD_DARK),
        part("Backpack", (-0.6, 1.36, 2.0), (0.44, 0.52, 0.3), "RoundedBox", "#2E8FE6"),
        part("Glove", (0.55, 1.22, 1.95), (0.4, 0.24, 0.3), "RoundedBox", "#EF6B5B"),
        part("Sign", (0, 3.3, 1.5), (1.3, 0.62, 0.08), "RoundedBox", "#2B2F3A"),
        glow("Arrow Head", (0, 3.42, 1.45), (0.36, 0.24, 0.04), "Cone", "#7BE495"),
        glow("Arrow Stem", (0, 3.2, 1.45), (0.12, 0.2, 0.04), "Box", "#7BE495"),
        shadow(1.3, 0.35, scale=(1.0, 1, 0.6), position=(0, 0, 2.0)),
    ] + stripes
    return node("Kiosk", children=parts)


def upgrades_store_template():
    """The store's zone: a trigger over the pad that the player stands in to open the store."""
    listed = [{"type": "ColliderRef", "objectCollider": "."}, {"type": "UpgradesStoreComponent"}]
    return node("Upgrades Store", components=[
        {"type": "InteractiveZoneTemplate", "interactiveZoneType": 5,
         "interactiveZonesConfig": "configs/interactive_zones",
         "_components": [{"path": ".", "component": c["type"]} for c in listed]},
        {"type": "SphereCollider", "radius": 1.2, "isTrigger": True},
    ] + listed, children=[template_ref("Model", "templates/props/upgrades_store_model")])


def upgrades_store(level_file):
    """The store of a level, as a node of its tree."""
    x, z = STORE_PLACES[level_file]
    return {"name": "Upgrades Store", "position": vec((x, 0, z)), "template": STORE_TEMPLATE}


def item_chest_template():
    """A one-shot chest: walking into it throws its unit to the player; it then stands open and
    empty for good (the level's record keeps its UID, which each placement overrides)."""
    listed = [{"type": "TriggerListener"},
              {"type": "ItemSourceComponent", "UID": "", "_spawnedResourceType": "Money",
               "_resourcesConfig": "configs/resources", "_spawnPosition": "Spawn",
               "_visualFull": "Full", "_visualEmpty": "Empty"}]
    wood, trim, inside = "#9C5B2E", "#F2C14E", "#4A2C17"
    closed = [
        part("Box", (0, 0.3, 0), (1.0, 0.6, 0.7), "RoundedBox", wood),
        part("Lid", (0, 0.68, 0), (1.04, 0.2, 0.74), "RoundedBox", "#B36A35"),
        part("Band L", (-0.32, 0.42, 0), (0.1, 0.86, 0.76), "Box", trim),
        part("Band R", (0.32, 0.42, 0), (0.1, 0.86, 0.76), "Box", trim),
        part("Lock", (0, 0.52, 0.38), (0.18, 0.22, 0.06), "Box", trim),
    ]
    opened = [
        part("Box", (0, 0.3, 0), (1.0, 0.6, 0.7), "RoundedBox", wood),
        part("Hollow", (0, 0.58, 0), (0.84, 0.06, 0.54), "Box", inside),
        part("Lid", (0, 0.92, -0.42), (1.04, 0.74, 0.16), "RoundedBox", "#B36A35",
             rotation=(-20, 0, 0)),
        part("Band L", (-0.32, 0.3, 0), (0.1, 0.62, 0.76), "Box", trim),
        part("Band R", (0.32, 0.3, 0), (0.1, 0.62, 0.76), "Box", trim),
    ]
    return node("Item Chest", components=[
        {"type": "ViewElement", "_components": [{"path": ".", "component": c["type"]}
                                                for c in listed]},
        {"type": "SphereCollider", "radius": 1.1, "isTrigger": True},
        obstacle(),
    ] + listed, children=[
        node("Spawn", (0, 0.9, 0)),
        node("Full", children=closed + [shadow(0.75)]),
        node("Empty", children=opened + [shadow(0.75)]),
    ])


PROP_TEMPLATES = {
    "supply_truck": supply_truck_model,
    "storage_shelf": storage_shelf_model,
    "cash_desk": cash_desk_model,
    "till": till_model,
    "bin": bin_model,
    "gate_lock": gate_lock_model,
    "gate_flag": gate_flag_model,
    "pine": pine_model,
    "round_tree": round_tree_model,
    "apple_tree": apple_tree_model,
    "rock": rock_model,
    "upgrades_store_model": upgrades_store_model,
    "upgrades_store": upgrades_store_template,
    "item_chest": item_chest_template,
}


# --- Kit: the interactive pieces, as the first level builds them ------------------------------


def interactive(name, position, zone_type, radius, components, children, rotation=None):
    """A zone of the arcade mechanic: its template, trigger sphere and the listed components."""
    listed = [{"type": "ColliderRef", "objectCollider": name}] + components
    return node(
        name, position,
        components=[
            {"type": "InteractiveZoneTemplate", "interactiveZoneType": zone_type,
             "interactiveZonesConfig": "configs/interactive_zones",
             "_components": [{"path": name, "component": c["type"]} for c in listed]},
            {"type": "SphereCollider", "radius": radius, "isTrigger": True},
        ] + listed,
        children=children, rotation=rotation)


def inventory(inventory_id, kinds, capacity, saved):
    return {"type": "InventoryComponent", "fixedInventoryId": inventory_id,
            "resourceTypeIdsOfWhatInventoryCanStore": kinds,
            "maxInventoryCapacityWithoutUpgrades": capacity,
            "resourcesConfig": "configs/resources", "shouldSaveInventory": saved}


def source(name, kind, spawn, storage_id):
    return [
        {"type": "ResourceSourceComponent", "_spawnedResourceType": kind,
         "spawnPosition": name + "/" + spawn, "resourcesConfig": "configs/resources",
         "autoSpawnEnabled": True, "directCollectionIsEnabled": False},
        {"type": "ReferenceToResourceStorageComponent", "storageId": storage_id},
    ]


def truck(name, position, storage_id, rotation=0, cab="#D94A3D", cargo="#EEE8DC"):
    """A supply truck that keeps a shelf stocked with crates."""
    children = [template_ref("Model", "templates/props/supply_truck",
                             overrides=colors(Bonnet=cab, Cab=cab, Stripe=cab, Cargo=cargo)),
                node("Hatch", (0, 2.4, -0.7))]
    return interactive(name, position, 0, 1.0, source(name, "Supplies", "Hatch", storage_id),
                       children, rotation=[0, rotation, 0] if rotation else None)


def boat(name, position, storage_id, rotation=0):
    """A supply boat at a pier: the truck's part played on the water."""
    children = [
        part("Hull", (0, 0.45, 0), (2.0, 0.9, 4.2), "RoundedBox", "#7A4E2D"),
        part("Bow", (0, 0.45, -2.1), (1.42, 0.9, 1.42), "RoundedBox", "#7A4E2D",
             rotation=[0, 45, 0]),
        part("Gunwale", (0, 0.92, 0), (2.06, 0.1, 4.24), "RoundedBox", "#F2EBDD"),
        part("Deck", (0, 0.93, 0), (1.8, 0.06, 4.0), "Box", "#C9A66B"),
        part("Cabin", (0, 1.45, 0.9), (1.4, 1.0, 1.3), "RoundedBox", "#EDE6D6"),
        part("Cabin Window", (0, 1.55, 0.24), (1.0, 0.36, 0.04), "Box", GLASS),
        part("Roof", (0, 2.0, 0.9), (1.6, 0.14, 1.5), "RoundedBox", "#2F6690"),
        part("Mast", (0, 2.2, -0.9), (0.12, 2.6, 0.12), "Cylinder", "#DDDDDD"),
        part("Cargo", (0, 1.25, -1.3), (1.2, 0.6, 1.0), "RoundedBox", WOOD),
        node("Hatch", (0, 1.6, -1.3)),
    ]
    return interactive(name, position, 0, 1.0, source(name, "Supplies", "Hatch", storage_id),
                       children, rotation=[0, rotation, 0] if rotation else None)


def shelf(name, position, inventory_id, rotation=0):
    """A shelf of crates: the player takes them from its pad."""
    piles = [node("Pile%d" % i, (x, 0, 0)) for i, x in enumerate((-0.55, 0.0, 0.55))]
    return interactive(
        name, position, 2, 1.4,
        [inventory(inventory_id, ["Supplies"], 12, True),
         {"type": "StackResourceStorage"},
         {"type": "PileResourceStorageVisualizationComponent",
          "piles": [name + "/Piles/Pile%d" % i for i in range(3)], "itemsOnPileYOffset": 0.36},
         {"type": "ResourceStorageForEmployeesComponent"}],
        [template_ref("Model", "templates/props/storage_shelf"),
         node("Piles", (0, 0.36, 0), children=piles)],
        rotation=[0, rotation, 0] if rotation else None)


def desk(name, position, inventory_id, color="#4D5A6B"):
    """A cash desk: a till fills it with money, the player empties it into the wallet."""
    cells = ((-0.31, -0.2), (0.31, -0.2), (-0.31, 0.2), (0.31, 0.2))
    piles = [node("Pile%d" % i, (x, 0, z)) for i, (x, z) in enumerate(cells)]
    return interactive(
        name, position, 2, 1.3,
        [inventory(inventory_id, ["Money"], 40, True),
         {"type": "StackResourceStorage"},
         {"type": "PileResourceStorageVisualizationComponent",
          "piles": [name + "/Piles/Pile%d" % i for i in range(4)], "itemsOnPileYOffset": 0.2},
         {"type": "ResourceStorageForEmployeesComponent"}],
        [template_ref("Model", "templates/props/cash_desk", overrides=colors(Counter=color)),
         node("Piles", (0, 0.8, 0), children=piles)])


def till(name, position, storage_id):
    """A till that rings up money into its desk."""
    return interactive(
        name, position, 4, 0.6, source(name, "Money", "Slot", storage_id),
        [template_ref("Model", "templates/props/till"), node("Slot", (0, 1.3, 0))])


def bin_(name, position, inventory_id):
    """A bin for the crates the player does not need."""
    return interactive(
        name, position, 3, 1.0,
        [inventory(inventory_id, ["Supplies"], -1, False), {"type": "GarbageCollectorComponent"}],
        [template_ref("Model", "templates/props/bin")])


def gate_label(name, icon):
    """The price over the pad: an icon, a "paid/total" counter and a bar."""
    def rect(**fields):
        return dict({"type": "RectTransform"}, **fields)

    def image(**fields):
        return dict({"type": "Image", "raycastTarget": False}, **fields)

    fill = node("Fill", components=[
        rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        image(shape="RoundedRectangle", color="#5BD16B", fillMethod="Horizontal", fillAmount=0)])
    panel = node("Panel", components=[
        rect(sizeDelta=[300, 120]), {"type": "WorldPointAnchor", "worldOffset": [0, 3.5, 0]}],
        children=[
            node("Back", components=[
                rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                image(shape="RoundedRectangle", color="#1B2233CC")]),
            template_ref("Icon", icon, overrides={".": {"RectTransform": {
                "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [52, 14],
                "sizeDelta": [64, 64]}}}),
            node("Counter", components=[
                rect(anchorMin=[0, 0.5], anchorMax=[1, 0.5], anchoredPosition=[40, 14],
                     sizeDelta=[-110, 60]),
                {"type": "Text", "text": "0/0", "fontSize": 46, "color": "#FFFFFF",
                 "alignment": "MiddleCenter"}]),
            node("Bar", components=[
                rect(anchorMin=[0, 0], anchorMax=[1, 0], anchoredPosition=[0, 24],
                     sizeDelta=[-36, 18]),
                image(shape="RoundedRectangle", color="#00000066")], children=[fill]),
        ])
    return node("Label", components=[rect(), {"type": "Canvas", "sortOrder": -5}],
                children=[panel])


def gate(plan):
    """An unlockable zone: a pad with a lock and its price, and the light and content it opens.

    The stage objects are whole: each holds everything built up to its share of the price, as
    only one of them is shown at a time.
    """
    name = plan["name"]
    x, z = plan["at"]
    lx, lz = plan["light"]
    light_offset = (lx - x, 0, lz - z)
    crates = plan["kind"] == "Supplies"
    stages = []
    stage_nodes = []
    for index, (percent, parts) in enumerate(plan.get("stages", [])):
        sx, sz = plan["stage_at"]
        stage_nodes.append(node("Stage %d" % index, (sx - x, 0, sz - z), active=index == 0,
                                children=parts))
        stages.append({"unlockPercent": percent, "objectToUnlock": "%s/Stage %d" % (name, index)})
    opened = plan["opens"]
    guarded = plan["guards"]
    children = pad(2.4, (PAD_GATE, GATE_RIM[plan["kind"]])) + [
        node("Lock", children=[
            template_ref("Padlock", "templates/props/gate_lock"),
            gate_label(name, CRATE_ICON if crates else MONEY_ICON),
        ]),
        node("Open", active=False, children=[
            template_ref("Flag", "templates/props/gate_flag", (0.9, 0, 0.9)),
        ]),
        node("Burst", (0, 1.2, 0), components=[{
            "type": "ParticleEffect", "duration": 0.6, "loop": False, "playOnAwake": False,
            "bursts": [{"time": 0, "count": 40}], "lifetime": [0.5, 0.9], "startSpeed": [3, 6],
            "shape": "Sphere", "startSize": [0.15, 0.3], "sizeOverLife": [1, 0.2],
            "startColor": "#FFE08A", "endColor": "#FFB34700", "gravityFactor": 0.4,
            "blend": "Additive"}]),
        node("Light", light_offset, 0.0001, [{"type": "LitCircle", "radius": 1.0}]),
        node("Glow", light_offset, components=[{
            "type": "ParticleEffect", "duration": 3.5, "loop": False, "playOnAwake": False,
            "rate": 30, "lifetime": [1.2, 1.8], "startSpeed": [0.4, 1.0], "shape": "Cone",
            "coneAngle": 15, "emitRadius": 4.8, "startSize": [0.12, 0.25],
            "sizeOverLife": [1, 0.3], "startColor": "#FFF4C2CC", "endColor": "#FFF4C200",
            "blend": "Additive"}]),
    ] + stage_nodes
    listed = [
        {"type": "ColliderRef", "objectCollider": name},
        {"type": "ZoneUnlockProgressComponent", "_unlockablesConfig": "configs/unlockables",
         "_unlockableId": plan["id"], "_stady": stages, "_lockVisual": [name + "/Lock"],
         "_unlockVisual": [name + "/Open"],
         "_unlockVfx": {"path": name + "/Burst", "component": "ParticleEffect"},
         "_externalObjectsToUnlock": opened + guarded,
         "_externalEntityRefObjectsToUnlock": guarded,
         "_remainingCostText": {"path": name + "/Lock/Label/Panel/Counter", "component": "Text"},
         "_progressFill": {"path": name + "/Lock/Label/Panel/Bar/Fill", "component": "Image"}},
        {"type": "LightComponent", "_radius": plan.get("radius", 8.0),
         "_circleMask": name + "/Light",
         "_circleVfx": {"path": name + "/Glow", "component": "ParticleEffect"},
         "_lightVfx": {"path": name + "/Glow", "component": "ParticleEffect"}},
        {"type": "SafeZoneViewComponent"},
        inventory("zone_%d" % plan["id"], ["Money", "Supplies"], -1, False),
    ]
    return node(name, (x, 0, z), components=[
        {"type": "UnlockableZoneTemplate", "_unlockablesConfig": "configs/unlockables",
         "_components": [{"path": name, "component": c["type"]} for c in listed]},
        {"type": "SphereCollider", "radius": 1.2, "isTrigger": True},
    ] + listed, children=children)


# --- Props ------------------------------------------------------------------------------------


def tree(name, position, scale, kind="pine", crowns=None, blocks=True, yaw=0):
    """A tree of one of the kinds the kit has, its crown in the level's colours. A tree beyond
    the fence blocks nothing: nothing walks there."""
    overrides = colors(**crowns) if crowns else {}
    if not blocks:
        overrides["Trunk"] = {"NavigationObstacle": {"enabled": False}}
    return template_ref(name, "templates/props/" + kind, position,
                        rotation=[0, yaw, 0] if yaw else None, scale=scale,
                        overrides=overrides or None)


def rock(name, position, size, yaw=0):
    return template_ref(name, "templates/props/rock", (position[0], 0, position[1]),
                        rotation=[0, yaw, 0] if yaw else None, scale=size * 1.8)


def group(name, children, position=None):
    return node(name, position, children=children)


def campfire(name, position):
    return group(name, [
        part("Log A", (0, 0.12, 0), (0.2, 0.9, 0.2), "Cylinder", "#6B4226", rotation=[0, 30, 90]),
        part("Log B", (0, 0.12, 0), (0.2, 0.9, 0.2), "Cylinder", "#6B4226", rotation=[0, -30, 90]),
        part("Stones", (0, 0.05, 0), (1.1, 0.1, 1.1), "Cylinder", "#8C8C86"),
        glow("Flame", (0, 0.45, 0), (0.45, 0.7, 0.45), "Cone", "#FFB347"),
        glow("Flame Core", (0, 0.38, 0), (0.26, 0.45, 0.26), "Cone", "#FFE38A"),
        shadow(0.7, 0.3),
    ], position=(position[0], 0, position[1]))


def well(name, position):
    return group(name, [
        part("Ring", (0, 0.4, 0), (1.4, 0.8, 1.4), "Cylinder", "#9A9A92"),
        part("Rim", (0, 0.82, 0), (1.5, 0.08, 1.5), "Cylinder", "#B5B5AC"),
        part("Water", (0, 0.78, 0), (1.1, 0.04, 1.1), "Cylinder", "#3E7CB1"),
        part("Post L", (-0.6, 1.2, 0), (0.1, 1.6, 0.1), "RoundedBox", WOOD_DARK),
        part("Post R", (0.6, 1.2, 0), (0.1, 1.6, 0.1), "RoundedBox", WOOD_DARK),
        part("Roof", (0, 2.1, 0), (1.6, 0.5, 1.2), "Cone", "#B5523B"),
        shadow(0.9, 0.35),
    ], position=(position[0], 0, position[1]))


def tent(name, position, rotation, color):
    return node(name, (position[0], 0, position[1]), rotation=[0, rotation, 0], children=[
        part("Canvas", (0, 0.7, 0), (1.4, 1.4, 2.0), "RoundedBox", color, rotation=[0, 0, 45]),
        part("Door", (0, 0.45, -1.01), (0.5, 0.7, 0.03), "Box", "#3A2A20"),
        part("Floor", (0, 0.03, 0), (2.2, 0.06, 2.2), "RoundedBox", "#8B7B5E"),
        shadow(1.2, 0.3, scale=(1.0, 1, 1.1)),
    ])


def windmill(name, position):
    x, z = position
    return group(name, [
        part("Tower", (0, 1.8, 0), (1.8, 3.6, 1.8), "Cylinder", "#E9E1D0"),
        part("Door", (0, 0.55, -0.88), (0.6, 1.1, 0.06), "RoundedBox", WOOD_DARK),
        part("Cap", (0, 4.1, 0), (2.2, 1.2, 2.2), "Cone", "#B5523B"),
        part("Hub", (0, 3.4, -1.0), (0.35, 0.35, 0.35), "Sphere", "#5A4634"),
        part("Blade A", (0, 3.4, -1.1), (0.35, 4.6, 0.06), "RoundedBox", "#F4F1E8",
             rotation=[0, 0, 20]),
        part("Blade B", (0, 3.4, -1.1), (4.6, 0.35, 0.06), "RoundedBox", "#F4F1E8",
             rotation=[0, 0, 20]),
        shadow(1.4, 0.35),
    ], position=(x, 0, z))


def field(name, position, rows, length, color="#E3C567"):
    x, z = position
    return group(name, [
        part("Row %d" % i, (0, 0.2, i * 0.9), (length, 0.4, 0.5), "RoundedBox", color)
        for i in range(rows)], position=(x, 0, z))


def stall(name, position, rotation, awning, counter="#9C7A54"):
    return node(name, (position[0], 0, position[1]), rotation=[0, rotation, 0], children=[
        part("Counter", (0, 0.45, 0), (1.8, 0.9, 0.8), "RoundedBox", counter),
        part("Post L", (-0.85, 1.1, 0.35), (0.08, 2.2, 0.08), "Box", "#5A4634"),
        part("Post R", (0.85, 1.1, 0.35), (0.08, 2.2, 0.08), "Box", "#5A4634"),
        part("Awning", (0, 2.2, 0.05), (2.1, 0.14, 1.3), "RoundedBox", awning),
        part("Goods", (0, 1.0, -0.1), (1.3, 0.2, 0.4), "RoundedBox", "#E76F51"),
        shadow(1.1, 0.3, scale=(1.0, 1, 0.6)),
    ])


def house(name, position, rotation, wall, roof):
    return node(name, (position[0], 0, position[1]), rotation=[0, rotation, 0], children=[
        part("Walls", (0, 0.9, 0), (2.6, 1.8, 2.2), "RoundedBox", wall),
        part("Roof", (0, 1.8, 0), (1.9, 1.9, 2.4), "RoundedBox", roof, rotation=[0, 0, 45]),
        part("Door", (0, 0.55, -1.11), (0.6, 1.1, 0.04), "Box", "#5A4634"),
        part("Window L", (-0.85, 1.05, -1.11), (0.45, 0.45, 0.04), "Box", GLASS),
        part("Window R", (0.85, 1.05, -1.11), (0.45, 0.45, 0.04), "Box", GLASS),
        shadow(1.6, 0.35, scale=(1.0, 1, 0.9)),
    ])


def rock_pile(name, position, color="#A7A39B"):
    x, z = position
    return group(name, [
        part("Big", (0, 0.55, 0), (1.8, 1.1, 1.5), "Sphere", color),
        part("Small", (0.9, 0.35, 0.5), (1.0, 0.7, 0.9), "Sphere", color),
        part("Chip", (-0.8, 0.25, 0.6), (0.6, 0.5, 0.6), "RoundedBox", color,
             rotation=[10, 30, 12]),
        shadow(1.3, 0.3),
    ], position=(x, 0, z))


# A soft warm halo round a lantern: a few large faint sprites that fade in turn, so the light
# flickers a little.
LANTERN_GLOW = {
    "type": "ParticleEffect", "duration": 1.0, "loop": True, "rate": 1.25,
    "lifetime": [1.6, 1.6], "startSpeed": [0, 0], "shape": "Sphere", "emitRadius": 0.02,
    "startSize": [1.5, 1.5], "sizeOverLife": [1.0, 1.2], "startColor": "#FFCF7A66",
    "endColor": "#FFCF7A00", "blend": "Additive", "maxParticles": 3}


def fence_side(length, along_x):
    """The visible fence of one side: posts, two rails, and a lantern every third post, so the
    edge shows in the dark as a line of lights."""
    posts = int(length // 2.2)
    step = length / posts
    children = []
    for i in range(posts + 1):
        offset = -length / 2 + i * step
        at = (lambda y: (offset, y, 0)) if along_x else (lambda y: (0, y, offset))
        children.append(part("Post %d" % i, at(0.6), (0.24, 1.2, 0.24), "RoundedBox",
                             WOOD_DARK))
        if i % 3 == 0:
            children.append(part("Lantern Cap %d" % i, at(1.5), (0.3, 0.08, 0.3), "Cylinder",
                                 WOOD_DARK))
            children.append(glow("Lantern %d" % i, at(1.34), (0.3, 0.28, 0.3), "Sphere", LAMP))
            children.append(node("Lantern Glow %d" % i, at(1.34), components=[LANTERN_GLOW]))
    for rail, height in (("Rail Low", 0.45), ("Rail High", 0.95)):
        size = (length, 0.14, 0.1) if along_x else (0.1, 0.14, length)
        children.append(part(rail, (0, height, 0), size, "Box", WOOD))
    return children


def level_bounds():
    """The edge of a level: the walkable ground for the navigation mesh and four walls around
    it, each an invisible solid box the characters slide along with a fence in front of it.
    The walls overlap at the corners, so no gap is left between them."""
    inner = BOUNDS_HALF * 2
    thickness = 1.0
    length = inner + 2 * thickness
    centre = BOUNDS_HALF + thickness / 2
    walls = []
    for name, (x, z), along_x in (("Wall North", (0, centre), True),
                                  ("Wall South", (0, -centre), True),
                                  ("Wall East", (centre, 0), False),
                                  ("Wall West", (-centre, 0), False)):
        size = (length, 2.0, thickness) if along_x else (thickness, 2.0, length)
        # The fence stands at the inner face, where the characters stop.
        fence_at = (0, 0, -0.3 if z > 0 else 0.3) if along_x else (-0.3 if x > 0 else 0.3, 0, 0)
        walls.append(node(name, (x, 0, z),
                          components=[{"type": "BoxCollider", "size": vec(size),
                                       "center": [0, 1, 0]}],
                          children=[node("Fence", fence_at,
                                         children=fence_side(inner, along_x))]))
    return node("Bounds", components=[
        {"type": "NavigationSurface", "source": "Area", "size": vec((inner, inner))}],
        children=walls)


# --- Market: shelves for clients, a cash register with its line, an exit ---------------------
#
# Every level has a market of its own, a template in templates/markets that the level places:
# shoppers come in at the arch, fetch crates from the shelves the player stocks, queue at the
# register and pay there while the player stands behind it as the cashier, then leave by the
# arch. The money lands on the register's counter, which the cashier collects standing there.
# Paths inside a market are from the market's own root. Its light is a zone open from the start,
# so the market is safe ground.

# --- Carriers: hired workers who carry crates from the camp to the market on their own ------

CARRIER_TEMPLATE = "templates/characters/carrier"
CARRIER_RACK = "templates/props/carrier_rack"
OVERALLS = "#C23B3B"
HARD_HAT = "#F6C23E"
# Where each level's carriers come from (x, z), in the camp's light beside the way to the
# market, and the id their saved stacks are named after: one id a level, never shared.
CARRIER_SPAWNS = {"level_1": ((-5.4, -4.4), "l1_carriers"),
                  "level_2": ((4.8, -2.4), "l2_carriers"),
                  "level_3": ((-3.8, -2.9), "l3_carriers")}


def carrier_model():
    """A worker: red overalls over a white shirt, a yellow hard hat, boots and a wooden frame on
    the back that the crates are stacked on, so it reads apart from the blue hero, the orange
    allies in their grey helmets and the shoppers with their baskets in front."""
    skin = "#D9A277"
    return node("Model", children=[
        part("Boot L", (-0.12, 0.1, 0.03), (0.17, 0.14, 0.24), "RoundedBox", "#4A3324"),
        part("Boot R", (0.12, 0.1, 0.03), (0.17, 0.14, 0.24), "RoundedBox", "#4A3324"),
        part("Leg L", (-0.12, 0.34, 0), (0.17, 0.24, 0.17), "Capsule", OVERALLS),
        part("Leg R", (0.12, 0.34, 0), (0.17, 0.24, 0.17), "Capsule", OVERALLS),
        part("Body", (0, 0.86, 0), (0.56, 0.56, 0.44), "Capsule", OVERALLS),
        part("Bib", (0, 0.98, 0.2), (0.3, 0.26, 0.06), "RoundedBox", "#9E2C2E"),
        part("Sleeve L", (-0.34, 0.98, 0), (0.16, 0.24, 0.16), "Capsule", "#F4F1E8",
             rotation=[0, 0, 14]),
        part("Sleeve R", (0.34, 0.98, 0), (0.16, 0.24, 0.16), "Capsule", "#F4F1E8",
             rotation=[0, 0, -14]),
        part("Strap L", (-0.15, 1.08, -0.16), (0.06, 0.3, 0.05), "Box", WOOD_DARK),
        part("Strap R", (0.15, 1.08, -0.16), (0.06, 0.3, 0.05), "Box", WOOD_DARK),
        part("Head", (0, 1.4, 0), (0.4, 0.4, 0.4), "Sphere", skin),
        part("Eye L", (-0.08, 1.43, 0.18), (0.06, 0.07, 0.05), "Sphere", "#1B1B2A"),
        part("Eye R", (0.08, 1.43, 0.18), (0.06, 0.07, 0.05), "Sphere", "#1B1B2A"),
        part("Hat", (0, 1.56, 0), (0.46, 0.22, 0.46), "Sphere", HARD_HAT),
        part("Hat Brim", (0, 1.54, 0.06), (0.5, 0.04, 0.56), "Cylinder", HARD_HAT),
        part("Hat Ridge", (0, 1.66, 0), (0.07, 0.06, 0.44), "RoundedBox", "#E0A526"),
    ])


def carrier_template():
    """A carrier: walks on the mesh, takes crates at the camp's storages and stocks the market's
    shelves, its stack on the frame on its back; what it carries is saved."""
    listed = ["ColliderRef", "NavigationComponent", "CarrierComponent", "InventoryComponent",
              "StackResourceStorage", "PileResourceStorageVisualizationComponent",
              "ZoneInteractorComponent", "EmployeeZoneInteractorComponent"]
    frame = node("Back", (0, 0.62, -0.34), children=[
        part("Frame Base", (0, 0.02, 0), (0.5, 0.06, 0.34), "Box", WOOD),
        part("Frame Post L", (-0.22, 0.36, 0.1), (0.05, 0.7, 0.05), "Box", WOOD_DARK),
        part("Frame Post R", (0.22, 0.36, 0.1), (0.05, 0.7, 0.05), "Box", WOOD_DARK),
        node("Pile", (0, 0.06, -0.04), components=[{"type": "PileSway"}]),
    ])
    return node("Carrier", components=[
        {"type": "SphereCollider", "radius": 0.35, "center": [0, 0.5, 0], "isTrigger": True},
        {"type": "NavigationAgent", "speed": 3.0, "acceleration": 8, "radius": 0.35},
        {"type": "ViewElement", "_components": [{"path": ".", "component": c} for c in listed]},
        {"type": "ColliderRef", "objectCollider": "."},
        {"type": "NavigationComponent", "agent": ".",
         "navigationConfig": "configs/carrier_navigation"},
        {"type": "CarrierComponent"},
        {"type": "InventoryComponent", "useFixedId": False, "isCarrier": True,
         "resourceTypeIdsOfWhatInventoryCanStore": ["Supplies"],
         "maxInventoryCapacityWithoutUpgrades": 4, "resourcesConfig": "configs/resources",
         "shouldSaveInventory": True},
        {"type": "StackResourceStorage"},
        {"type": "PileResourceStorageVisualizationComponent", "piles": ["Back/Pile"],
         "itemsOnPileYOffset": 0.3},
        {"type": "ZoneInteractorComponent"},
        {"type": "EmployeeZoneInteractorComponent"},
    ], children=[carrier_model(), frame, shadow(0.45, 0.4)])


def carrier_rack_model():
    """Where the carriers come from: a rack with a spare hard hat and a board with a crate on
    it, in the carriers' red."""
    return node("Rack", children=[
        part("Post L", (-0.6, 0.6, 0), (0.1, 1.2, 0.1), "Box", WOOD_DARK),
        part("Post R", (0.6, 0.6, 0), (0.1, 1.2, 0.1), "Box", WOOD_DARK),
        part("Board", (0, 1.1, 0), (1.4, 0.34, 0.06), "RoundedBox", OVERALLS),
        part("Board Crate", (0, 1.1, -0.05), (0.2, 0.2, 0.03), "Box", "#F4F1E8"),
        part("Peg", (0.42, 0.78, -0.08), (0.04, 0.04, 0.14), "Box", WOOD_DARK),
        part("Spare Hat", (0.42, 0.72, -0.16), (0.3, 0.15, 0.3), "Sphere", HARD_HAT),
        shadow(0.7, 0.3, scale=(1.0, 1, 0.4)),
    ])


def carrier_spawner(level_file):
    """A level's carrier spawner: the hired carriers appear around it, one per bought level of
    the carrier count, and are named after its id in the save."""
    (x, z), spawner_id = CARRIER_SPAWNS[level_file]
    name = "Carrier Spawner"
    return node(name, (x, 0, z), components=[
        {"type": "ViewElement", "_components": [{"path": name,
                                                 "component": "CarrierSpawnerComponent"}]},
        {"type": "CarrierSpawnerComponent", "carrierTemplate": CARRIER_TEMPLATE,
         "spawnerId": spawner_id},
    ], children=[template_ref("Model", CARRIER_RACK, (0, 0, 0.9))])


CARRIER_SPOT = "Carrier Spot"


def carrier_spot():
    """Where carriers stand to stock a shelf for shoppers: at the front corner of its table, on
    its pad (close enough to the centre to be on it even when stopping short), beside the
    shopper taking from the front rather than in its place."""
    return node(CARRIER_SPOT, (0.6, 0, -0.8))


def carrier_outputs():
    """The carrier and its rack, by file."""
    return {ASSETS / (CARRIER_TEMPLATE + ".json"): json.dumps(carrier_template(), indent=1) + "\n",
            ASSETS / (CARRIER_RACK + ".json"): json.dumps(carrier_rack_model(), indent=1) + "\n"}


MARKET_TEMPLATES = "templates/markets"
SHOPPERS = ["templates/characters/shopper_green", "templates/characters/shopper_violet"]
PAD_CLIENT = ("#F2E9DA", "#B7A98F")  # where shoppers stand: calm, so the player's pads stand out


def shopper_model(coat, hat, band):
    """A shopper: a bell-shaped coat, a wide-brimmed hat and a basket carried in front, so it
    reads apart from the hero, the allies and the creatures."""
    skin = "#E8B98E"
    return node("Model", children=[
        part("Leg L", (-0.11, 0.2, 0), (0.15, 0.22, 0.15), "Capsule", "#3B3340"),
        part("Leg R", (0.11, 0.2, 0), (0.15, 0.22, 0.15), "Capsule", "#3B3340"),
        part("Coat", (0, 0.72, 0), (0.72, 0.78, 0.66), "Cone", coat),
        part("Chest", (0, 1.02, 0), (0.46, 0.34, 0.4), "Capsule", coat),
        part("Arm L", (-0.3, 0.92, 0.12), (0.13, 0.2, 0.13), "Capsule", coat, rotation=[-50, 0, 0]),
        part("Arm R", (0.3, 0.92, 0.12), (0.13, 0.2, 0.13), "Capsule", coat, rotation=[-50, 0, 0]),
        part("Head", (0, 1.42, 0), (0.44, 0.44, 0.44), "Sphere", skin),
        part("Eye L", (-0.09, 1.45, 0.2), (0.07, 0.08, 0.06), "Sphere", "#1B1B2A"),
        part("Eye R", (0.09, 1.45, 0.2), (0.07, 0.08, 0.06), "Sphere", "#1B1B2A"),
        part("Brim", (0, 1.6, 0), (0.86, 0.04, 0.86), "Cylinder", hat),
        part("Crown", (0, 1.72, 0), (0.42, 0.22, 0.42), "Cylinder", hat),
        part("Band", (0, 1.64, 0), (0.44, 0.05, 0.44), "Cylinder", band),
    ])


def order_counter():
    """The number of crates a shopper still wants, over its head."""
    def rect(**fields):
        return dict({"type": "RectTransform"}, **fields)

    panel = node("Panel", components=[
        rect(sizeDelta=[100, 52]), {"type": "WorldPointAnchor", "worldOffset": [0, 2.25, 0]},
        {"type": "Image", "raycastTarget": False, "shape": "RoundedRectangle",
         "cornerRadius": 16, "color": "#FFFFFFEE"}], children=[
        template_ref("Icon", CRATE_ICON, overrides={".": {"RectTransform": {
            "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [28, 0],
            "sizeDelta": [38, 38]}}}),
        node("Text", components=[
            rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[20, 0],
                 sizeDelta=[-44, 0]),
            {"type": "Text", "text": "0", "fontSize": 38, "color": "#2B2233",
             "alignment": "MiddleCenter"}]),
    ])
    return node("Counter", components=[rect(), {"type": "Canvas", "sortOrder": -4},
                                       {"type": "OrderResourceCounterComponent", "inventory": ".",
                                        "resourceTypeIdToShow": 1,
                                        "counterPanel": "Counter/Panel",
                                        "remainingCountText": {"path": "Counter/Panel/Text",
                                                               "component": "Text"}}],
                children=[panel])


def shopper(coat, hat, band):
    """A client template: walks on the mesh, fetches crates into its basket, pays and leaves."""
    listed = ["ColliderRef", "NavigationComponent", "ClientComponent", "InventoryComponent",
              "StackResourceStorage", "PileResourceStorageVisualizationComponent",
              "InfiniteResourcesComponent", "ZoneInteractorComponent",
              "ClientZoneInteractorComponent"]
    basket = node("Basket", (0, 0.86, 0.36), children=[
        part("Tray", (0, 0, 0), (0.5, 0.12, 0.4), "RoundedBox", "#B5854B"),
        part("Handle", (0, 0.2, 0), (0.42, 0.05, 0.05), "Box", "#7A5334"),
        node("Pile", (0, 0.07, 0))])
    return node("Shopper", components=[
        {"type": "SphereCollider", "radius": 0.35, "center": [0, 0.5, 0], "isTrigger": True},
        {"type": "NavigationAgent", "speed": 2.6, "acceleration": 8, "radius": 0.35},
        {"type": "ViewElement",
         "_components": [{"path": ".", "component": c} for c in listed] +
                        [{"path": "Counter", "component": "OrderResourceCounterComponent"}]},
        {"type": "ColliderRef", "objectCollider": "."},
        {"type": "NavigationComponent", "agent": ".", "navigationConfig": "configs/client_navigation"},
        {"type": "ClientComponent"},
        {"type": "InventoryComponent", "useFixedId": False, "idGenerationPrefix": "client_",
         "resourceTypeIdsOfWhatInventoryCanStore": ["Supplies", "Money"],
         "maxInventoryCapacityWithoutUpgrades": 8, "resourcesConfig": "configs/resources",
         "shouldSaveInventory": False},
        {"type": "StackResourceStorage"},
        {"type": "PileResourceStorageVisualizationComponent", "piles": ["Basket/Pile"],
         "itemsOnPileYOffset": 0.3},
        {"type": "InfiniteResourcesComponent"},
        {"type": "ZoneInteractorComponent"},
        {"type": "ClientZoneInteractorComponent"},
    ], children=[shopper_model(coat, hat, band), basket, shadow(0.45, 0.4), order_counter()])


def register_model():
    """The market's register: a counter with a till on the cashier's side and a tray the money
    lands on, a gold pad behind it where the cashier stands and a pale one in front for the
    shopper being served."""
    return node("Market Register", children=[
        *[dict(p, name="Cashier " + p["name"], position=[0, p["position"][1], 1.1])
          for p in pad(1.3, PAD_MONEY)],
        *[dict(p, name="Client " + p["name"], position=[0, p["position"][1], -1.15])
          for p in pad(1.1, PAD_CLIENT)],
        solid("Counter", (0, 0.42, 0.1), (2.0, 0.84, 0.8), "RoundedBox", "#5B7A99"),
        part("Top", (0, 0.88, 0.1), (2.12, 0.08, 0.92), "RoundedBox", "#EDE6D8"),
        part("Stripe", (0, 0.5, -0.31), (2.02, 0.14, 0.02), "Box", "#F6C945"),
        part("Till", (0.62, 1.06, 0.28), (0.5, 0.28, 0.4), "RoundedBox", "#2F3A48"),
        glow("Display", (0.62, 1.3, 0.2), (0.38, 0.16, 0.03), "Box", "#7BE495",
             rotation=[-15, 0, 0]),
        part("Tray", (-0.35, 0.93, 0.1), (0.9, 0.03, 0.6), "Box", "#C9A66B"),
        shadow(1.2, 0.35, scale=(1.0, 1, 0.6)),
    ])


def arch_model():
    """The market's way in and out: two posts under a striped board."""
    stripes = ["#E76F51", "#F6F1E7"]
    board = [part("Board %d" % i, (-1.35 + i * 0.3, 2.5, 0), (0.3, 0.5, 0.14), "Box",
                  stripes[i % 2]) for i in range(10)]
    return node("Market Arch", children=[
        part("Post L", (-1.5, 1.3, 0), (0.2, 2.6, 0.2), "RoundedBox", WOOD_DARK),
        part("Post R", (1.5, 1.3, 0), (0.2, 2.6, 0.2), "RoundedBox", WOOD_DARK),
        *board,
        part("Lamp", (0, 2.9, 0), (0.3, 0.3, 0.3), "Sphere", LAMP),
    ])


def market_shelf(name, position, inventory_id):
    """A shelf for shoppers: the player stocks it with crates from its pad, one shopper at a time
    takes from it at the spot in front, the others queue behind."""
    piles = [node("Pile%d" % i, (x, 0, 0)) for i, x in enumerate((-0.55, 0.0, 0.55))]
    listed = [
        inventory(inventory_id, ["Supplies"], 8, True),
        {"type": "StackResourceStorage"},
        {"type": "PileResourceStorageVisualizationComponent",
         "piles": [name + "/Piles/Pile%d" % i for i in range(3)], "itemsOnPileYOffset": 0.36},
        {"type": "ResourceStorageForClientsComponent"},
        {"type": "MovementTargetsForNPCComponent", "clientTargetTransform": name + "/Client Spot",
         "carrierTargetTransform": name + "/" + CARRIER_SPOT},
        {"type": "WaitingLineComponent", "lineStartAndStandDirection": name + "/Line",
         "linePeopleLookDirection": name + "/Line/Look", "linePeopleOffset": 1.5},
    ]
    zone = interactive(name, position, 2, 1.4, listed, [
        template_ref("Model", "templates/props/storage_shelf",
                     overrides=colors(Sign=PAD_CLIENT[1])),
        node("Piles", (0, 0.36, 0), children=piles),
        node("Client Spot", (0, 0, -1.1)),
        carrier_spot(),
        # The line runs away from the shelf towards the camera, its people looking at the shelf,
        # far enough apart that the counters over their heads do not cover each other.
        node("Line", (0, 0, -2.6), rotation=[0, 180, 0],
             children=[node("Look", rotation=[0, 180, 0])]),
    ])
    zone["components"][0]["canBeOccupied"] = True
    return zone


def market_register(position, till_id, line_yaw):
    """The cash register and, on the same spot, its till: shoppers pay at the front, the money
    lands on the counter, and the cashier behind the counter serves and collects."""
    x, y, z = position
    register_listed = [
        {"type": "CashRegisterComponent", "cashierPlaceTransform": "Register/Cashier Place"},
        {"type": "MovementTargetsForNPCComponent", "clientTargetTransform": "Register/Client Spot",
         "carrierTargetTransform": "Register/Cashier Place"},
        {"type": "WaitingLineComponent", "lineStartAndStandDirection": "Register/Line",
         "linePeopleLookDirection": "Register/Line/Look", "linePeopleOffset": 0.95},
        {"type": "ReferenceToMoneyStorageComponent", "moneyStorageId": till_id},
    ]
    register = interactive("Register", position, 6, 1.5, register_listed, [
        template_ref("Model", "templates/props/market_register"),
        node("Cashier Place", (0, 0, 1.1)),
        node("Client Spot", (0, 0, -1.15)),
        node("Line", (1.2, 0, -1.15), rotation=[0, line_yaw, 0],
             children=[node("Look", rotation=[0, 180, 0])]),
    ])
    register["components"][0]["canBeOccupied"] = True
    cells = ((-0.62, -0.1), (-0.22, -0.1), (-0.62, 0.25), (-0.22, 0.25))
    piles = [node("Pile%d" % i, (cx, 0, cz)) for i, (cx, cz) in enumerate(cells)]
    till_listed = [
        inventory(till_id, ["Money"], 60, True),
        {"type": "StackResourceStorage"},
        {"type": "PileResourceStorageVisualizationComponent",
         "piles": ["Register Till/Piles/Pile%d" % i for i in range(4)],
         "itemsOnPileYOffset": 0.12},
        {"type": "ResourceStorageForEmployeesComponent"},
        {"type": "MovementTargetsForNPCComponent",
         "clientTargetTransform": "Register Till/Client Spot",
         "carrierTargetTransform": "Register Till/Client Spot"},
    ]
    till_zone = interactive("Register Till", (x, y, z), 7, 1.5, till_listed, [
        node("Piles", (0, 0.95, 0.1), children=piles),
        node("Client Spot", (0, 0, -1.15)),
    ])
    return [register, till_zone]


def market_light(position, radius, zone_id):
    """The market's light, a zone open from the start like the camp's."""
    name = "Market Light"
    listed = [
        {"type": "ZoneUnlockProgressComponent", "_unlockablesConfig": "configs/unlockables",
         "_unlockableId": zone_id},
        {"type": "LightComponent", "_radius": radius, "_circleMask": name},
        {"type": "SafeZoneViewComponent"},
    ]
    return node(name, position, radius, [
        {"type": "LitCircle", "radius": 1.0},
        {"type": "ViewElement", "_components": [{"path": name, "component": c["type"]}
                                                for c in listed]},
    ] + listed)


def market_template(plan):
    """A level's market, placed by the level at plan["at"]; positions here are from its centre."""
    ids = plan["ids"]
    entrance = plan["entrance"]
    children = [
        market_light(plan["light_at"], plan["light_radius"], plan["light_id"]),
        market_shelf("Shelf A", plan["shelves"][0], ids + "_market_shelf_a"),
        market_shelf("Shelf B", plan["shelves"][1], ids + "_market_shelf_b"),
        *market_register(plan["register"], ids + "_market_till", plan.get("line_yaw", 90)),
        template_ref("Arch", "templates/props/market_arch", entrance,
                     rotation=[0, plan.get("arch_yaw", 90), 0]),
        node("Entrance", entrance, components=[
            {"type": "ViewElement", "_components": [{"path": "Entrance",
                                                     "component": "ClientSpawnerComponent"}]},
            {"type": "ClientSpawnerComponent", "clientVariantsTemplates": SHOPPERS,
             "clientsConfig": "configs/clients"}]),
        node("Exit", entrance, components=[
            {"type": "ViewElement", "_components": [{"path": "Exit",
                                                     "component": "ClientExitComponent"}]},
            {"type": "ClientExitComponent", "exitTransform": "Exit"}]),
    ]
    for child in children:
        add_obstacles(child)
    return node("Market", children=children)


def market_ref(plan):
    """Where a level places its market."""
    return template_ref("Market", "%s/%s" % (MARKET_TEMPLATES, plan["file"]),
                        (plan["at"][0], 0, plan["at"][1]))


def market_keep_clear(plan):
    """The ground the market takes, kept free of trees and rocks: (centre, radius) in level
    coordinates."""
    ax, az = plan["at"]
    lx, _, lz = plan["light_at"]
    return (ax + lx, az + lz), plan["light_radius"]


# The markets, one a level: where each stands (level coordinates of its centre) and its pieces
# around that centre.
MARKETS = {
    "level_1": {"file": "level_1", "at": (2.5, -10.0), "ids": "l1", "light_id": 13,
                "light_at": (0.5, 0, -0.2), "light_radius": 7.0,
                "shelves": [(-4.2, 0, 0.8), (-1.2, 0, 0.8)], "register": (2.4, 0, 0.8),
                "entrance": (-6.4, 0, -1.6)},
    "level_2": {"file": "level_2", "at": (10.0, -4.0), "ids": "l2", "light_id": 14,
                "light_at": (0.5, 0, -0.2), "light_radius": 7.0,
                "shelves": [(-4.2, 0, 0.8), (-1.2, 0, 0.8)], "register": (2.4, 0, 0.8),
                "entrance": (-6.4, 0, -1.6)},
    "level_3": {"file": "level_3", "at": (1.0, -11.0), "ids": "l3", "light_id": 15,
                "light_at": (0.5, 0, -0.2), "light_radius": 7.0,
                "shelves": [(-4.2, 0, 0.8), (-1.2, 0, 0.8)], "register": (2.4, 0, 0.8),
                "entrance": (-6.4, 0, -1.6)},
}


def market_outputs():
    """The markets, the shoppers and the market's props, by file."""
    files = {}
    for plan in MARKETS.values():
        files[ASSETS / MARKET_TEMPLATES / (plan["file"] + ".json")] = (
            json.dumps(market_template(plan), indent=1) + "\n")
    looks = {"shopper_green": ("#3FA37A", "#F0D58C", "#C0392B"),
             "shopper_violet": ("#8E5CC2", "#3B3B58", "#F2C14E")}
    for name, look in looks.items():
        files[ASSETS / "templates" / "characters" / (name + ".json")] = (
            json.dumps(shopper(*look), indent=1) + "\n")
    files[PROPS / "market_register.json"] = json.dumps(register_model(), indent=1) + "\n"
    files[PROPS / "market_arch.json"] = json.dumps(arch_model(), indent=1) + "\n"
    return files


def mesh_baker():
    """Builds the level's navigation mesh (its fenced ground) as the level is created, so the
    first shopper placed finds it."""
    return {"type": "NavigationMeshBaker",
            "navigationSurface": {"path": "Bounds", "component": "NavigationSurface"}}


def market_prices(prices):
    """The market lights are open from the start."""
    for plan in MARKETS.values():
        prices[plan["light_id"]] = {"resourceType": "Money", "unlockCost": 0, "stepsToUnlock": 1}


# --- Layout ----------------------------------------------------------------------------------


def scatter(rng, count, lights, keep_clear, bounds=BOUNDS_HALF - 1.0):
    """Points for trees and rocks on the dark ground: outside every lit circle (and a margin),
    away from the placed pieces and each other."""
    points = []
    while len(points) < count:
        x, z = rng.uniform(-bounds, bounds), rng.uniform(-bounds, bounds)
        if any(math.hypot(x - cx, z - cz) < r + 1.5 for (cx, cz), r in lights):
            continue
        if any(math.hypot(x - px, z - pz) < 2.5 for px, pz in keep_clear + points):
            continue
        points.append((round(x, 2), round(z, 2)))
    return points


# Parts that units walking on the navigation mesh go round: trunks, vehicles, counters, tills,
# bins and rocks.
OBSTACLE_PARTS = {"Trunk", "Cargo", "Cab", "Desk", "Table", "Box", "Can"}


def add_obstacles(tree_node, top_level=True):
    components = tree_node.setdefault("components", [])
    meshes = [c for c in components if c["type"] == "MeshRenderer"]
    name = tree_node.get("name", "")
    if meshes and (name in OBSTACLE_PARTS or (top_level and name.startswith("Rock"))):
        shape = "Cylinder" if meshes[0].get("mesh") == "Cylinder" else "Box"
        components.append({"type": "NavigationObstacle", "shape": shape})
    if not components:
        del tree_node["components"]
    for child in tree_node.get("children", []):
        add_obstacles(child, False)


def tree_kind(rng, level):
    kinds = level["trees"]
    return rng.choices(list(kinds), weights=list(kinds.values()))[0]


def decor(rng, level, lights, keep_clear):
    """Trees and rocks on the dark ground inside the fence; every fourth one a rock."""
    result = []
    for index, (x, z) in enumerate(scatter(rng, level["decor"], lights, keep_clear)):
        yaw = rng.randrange(0, 360, 15)
        if index % 4 == 3:
            result.append(rock("Rock %d" % index, (x, z), round(rng.uniform(0.35, 0.6), 2), yaw))
        else:
            kind = tree_kind(rng, level)
            result.append(tree("Tree %d" % index, (x, 0, z), round(rng.uniform(0.8, 1.3), 2),
                               kind, level.get("crowns", {}).get(kind), yaw=yaw))
    return result


def wood(rng, level, count=64):
    """Trees beyond the fence, so the edge of the level reads as the edge of a wood."""
    near = BOUNDS_HALF + 1.8
    far = BOUNDS_HALF + 9.0
    points = []
    while len(points) < count:
        x, z = rng.uniform(-far, far), rng.uniform(-far, far)
        if max(abs(x), abs(z)) < near:
            continue
        if any(math.hypot(x - px, z - pz) < 2.8 for px, pz in points):
            continue
        points.append((round(x, 2), round(z, 2)))
    trees = []
    for index, (x, z) in enumerate(points):
        kind = tree_kind(rng, level)
        trees.append(tree("Tree %d" % index, (x, 0, z), round(rng.uniform(1.0, 1.5), 2), kind,
                          level.get("crowns", {}).get(kind), blocks=False,
                          yaw=rng.randrange(0, 360, 15)))
    return group("Wood", trees)


def camp(position, radius, zone_id):
    """The camp's light as a zone that is open from the start: the dark beyond every open zone's
    light is where fights happen, and the camp counts as open."""
    name = "Camp Light"
    listed = [
        {"type": "ZoneUnlockProgressComponent", "_unlockablesConfig": "configs/unlockables",
         "_unlockableId": zone_id},
        {"type": "LightComponent", "_radius": radius, "_circleMask": name},
        {"type": "SafeZoneViewComponent"},
    ]
    return node(name, (position[0], 0, position[1]), radius, [
        {"type": "LitCircle", "radius": 1.0},
        {"type": "ViewElement", "_components": [{"path": name, "component": c["type"]}
                                                for c in listed]},
    ] + listed)


def wave(plan):
    """A fight placed in the dark: walking into its circle starts it; its enemies come from the
    spawn points around it."""
    name = plan["name"]
    x, z = plan["at"]
    points = [node("Spawn %d" % i, (px - x, 0, pz - z)) for i, (px, pz) in enumerate(plan["points"])]
    listed = [{"type": "TriggerListener"}]
    return node(name, (x, 0, z), components=[
        {"type": "WaveTemplate", "UID": plan["uid"], "_gameConfig": "configs/game",
         "_waveConfig": plan["config"], "_groupRadius": 1.8,
         "_spawnPoints": ["%s/Spawn %d" % (name, i) for i in range(len(points))],
         "_components": [{"path": name, "component": "TriggerListener"}]},
        {"type": "SphereCollider", "radius": plan.get("radius", 3.0), "isTrigger": True},
    ] + listed, children=points)


def spawner(name, position, enemies, delay):
    """A place in the dark that sends enemies to a fight near it."""
    return node(name, (position[0], 0, position[1]), components=[
        {"type": "UnsafeEnemySpawnerTemplate", "_gameConfig": "configs/game",
         "_enemies": enemies, "_spawnDelay": delay}])


def ally_template(index):
    """The first ally owns the healing ultimate; the others are plain allies."""
    return "templates/assistants/assistant_healer" if index == 0 else "templates/assistants/assistant"


def allies(start):
    return [{"name": "Ally %d" % (i + 1),
             "position": vec((start[0] + dx, 0, start[1] - 1.6)),
             "template": ally_template(i)} for i, dx in enumerate((-1.6, 1.6))]


def build_level(level):
    children = [
        node("Ground", scale=(GROUND_SIZE, 1, GROUND_SIZE),
             components=[renderer("Plane", level["ground"])]),
        {"name": "Bounds", "template": "templates/props/level_bounds"},
        {"name": "Player", "position": vec((level["start"][0], 0, level["start"][1])),
         "template": "templates/player/arcade_player"},
        *allies(level["start"]),
        camp(level["camp"], level["camp_radius"], level["camp_id"]),
    ]
    children += level["pieces"]
    market = MARKETS[level["file"]]
    children.append(market_ref(market))
    children.append(upgrades_store(level["file"]))
    children.append(carrier_spawner(level["file"]))
    children += [wave(plan) for plan in level["waves"]]
    children += [spawner(*plan) for plan in level["spawners"]]
    children += civilians(level["file"])
    children += chests(level["file"])
    lights = [(level["camp"], level["camp_radius"]), market_keep_clear(market)]
    keep_clear = [tuple(level["start"])] + [tuple(plan["at"]) for plan in level["waves"]]
    for plan in level["gates"]:
        lights.append((plan["light"], plan.get("radius", 8.0)))
        keep_clear.append(plan["at"])
    rng = random.Random(level["seed"])
    children += decor(rng, level, lights, keep_clear)
    children += [gate(plan) for plan in level["gates"]]
    children.append(wood(rng, level))
    for child in children:
        add_obstacles(child)
    # The validator reports waves and item sources of the level with empty or repeated UIDs.
    return node(level["name"], components=[{"type": "GroundLightSettings"},
                                           {"type": "LevelValidator"}, mesh_baker()],
                children=children)


def level_2():
    """A mill by a lake: the mill to the north-west, the docks to the west, the fish market
    beyond the mill. Crates come in by boat once the docks are built."""
    stall_colors = ["#2A9D8F", "#E9C46A", "#E76F51"]
    market_stage = [
        [part("Paving", (0, 0.02, 0), (8, 0.04, 6), "Box", "#CDBFA8")],
    ]
    market_stage.append(market_stage[0] + [stall("Stall 1", (-2.2, 0.8), 0, stall_colors[0])])
    market_stage.append(market_stage[1] + [stall("Stall 2", (2.2, 0.8), 0, stall_colors[1]),
                                           stall("Stall 3", (0, -1.8), 180, stall_colors[2])])
    dock_stage = [[part("Piling %d" % i, (-2.0 + i * 1.3, 0.4, 1.4), (0.3, 0.8, 0.3), "Cylinder",
                        "#6B4226") for i in range(4)]]
    dock_stage.append(dock_stage[0] + [part("Deck", (0, 0.55, 0.6), (5.2, 0.12, 2.4), "Box",
                                            "#9C7A54")])
    dock_stage.append(dock_stage[1] + [part("Walk", (0, 0.55, -1.8), (1.4, 0.12, 2.6), "Box",
                                            "#9C7A54")])
    dock_stage.append(dock_stage[2] + [
        part("Crane Post", (2.2, 1.6, 1.2), (0.25, 3.2, 0.25), "Box", "#D8A03D"),
        part("Crane Arm", (1.2, 3.1, 1.2), (2.2, 0.2, 0.2), "Box", "#D8A03D"),
        part("Crane Hook", (0.3, 2.5, 1.2), (0.1, 1.0, 0.1), "Box", "#2E2E33"),
    ])
    return {
        "name": "Level 2",
        "file": "level_2",
        "seed": 2,
        "ground": "#557F45",
        "trees": {"pine": 3, "round_tree": 2},
        "camp": (0, 0),
        "camp_radius": 7.5,
        "camp_id": 11,
        "waves": [
            {"name": "South Fight", "uid": "l2-south", "at": (3, -16),
             "points": [(0, -21), (7, -18), (-3, -19)], "config": "configs/waves/skirmish"},
            {"name": "East Fight", "uid": "l2-east", "at": (17, 4),
             "points": [(22, 2), (20, 9), (23, 6)], "config": "configs/waves/brawl"},
        ],
        "spawners": [
            ("Burrow South", (10, -22), ["EnemySlow", "EnemyFast"], 3.0),
            ("Burrow East", (23, -4), ["EnemySlow"], 2.5),
            ("Burrow West", (-15, -18), ["EnemySlow", "EnemyFast"], 3.5),
        ],
        "start": (0, 1.3),
        "decor": 40,
        "pieces": [
            truck("Supply Truck", (2.5, 0, 6.0), "l2_supply_shelf", rotation=150, cab="#3A7CA5"),
            shelf("Supply Shelf", (2.9, 0, 1.8), "l2_supply_shelf"),
            till("Till", (-3.1, 0, 4.4), "l2_cash_desk"),
            desk("Cash Desk", (-2.9, 0, 1.2), "l2_cash_desk"),
            bin_("Bin", (1.8, 0, -3.4), "l2_bin"),
            campfire("Campfire", (-0.6, -2.6)),
            tent("Tent", (-5.6, -3.6), 20, "#E07A5F"),
            # The mill: a till and a desk among the fields.
            group("Mill Yard", [windmill("Windmill", (-11.0, 12.8)),
                                field("Wheat", (-8.0, 15.2), 3, 3.4),
                                field("Barley", (-11.5, 9.0), 3, 2.6, "#D4B483")]),
            till("Mill Till", (-7.6, 0, 10.6), "l2_mill_desk"),
            desk("Mill Desk", (-5.2, 0, 9.2), "l2_mill_desk", color="#6B4F3A"),
            # The docks: a lake the boat comes in on, and a shelf on the shore.
            group("Lake", [part("Water", (-18.5, 0.02, 3.0), (9, 0.04, 13), "Box", "#3E7CB1"),
                           part("Shore", (-13.8, 0.03, 3.0), (0.6, 0.06, 13), "Box", "#C9B27C")]),
            boat("Dock Boat", (-17.0, 0, 5.2), "l2_dock_shelf", rotation=90),
            shelf("Dock Shelf", (-11.2, 0, 2.0), "l2_dock_shelf", rotation=90),
            # The fish market beyond the mill.
            till("Market Till", (5.0, 0, 20.4), "l2_market_desk"),
            desk("Market Desk", (1.6, 0, 19.2), "l2_market_desk", color="#2F6690"),
        ],
        "gates": [
            {"name": "Mill Gate", "id": 3, "kind": "Money", "cost": 50, "steps": 5,
             "at": (-0.8, 5.0), "light": (-5.6, 11.2),
             "opens": ["Mill Yard"], "guards": ["Mill Till", "Mill Desk"]},
            {"name": "Dock Gate", "id": 4, "kind": "Supplies", "cost": 18, "steps": 6,
             "at": (-6.4, 1.6), "light": (-13.2, 3.2),
             "stage_at": (-16.2, 0.8),
             "stages": list(zip((0, 33, 66, 100), dock_stage)),
             "opens": [], "guards": ["Dock Boat", "Dock Shelf"]},
            {"name": "Market Gate", "id": 5, "kind": "Money", "cost": 180, "steps": 6,
             "at": (-2.6, 15.6), "light": (2.4, 21.4),
             "stage_at": (2.6, 23.0),
             "stages": list(zip((0, 50, 100), market_stage)),
             "opens": [], "guards": ["Market Till", "Market Desk"]},
        ],
    }


def level_3():
    """A quarry village: two gates ahead of the camp, the quarry (crates, built in stages) to
    the north-east and the village to the north-west; the mine lies past the quarry and the
    watchtower past the village."""
    quarry_stage = [[rock_pile("Rubble", (0, 0))]]
    quarry_stage.append(quarry_stage[0] + [
        part("Scaffold L", (-1.6, 1.3, 1.6), (0.2, 2.6, 0.2), "Box", "#C08A4B"),
        part("Scaffold R", (1.6, 1.3, 1.6), (0.2, 2.6, 0.2), "Box", "#C08A4B"),
        part("Scaffold Beam", (0, 2.6, 1.6), (3.6, 0.2, 0.2), "Box", "#C08A4B")])
    quarry_stage.append(quarry_stage[1] + [
        part("Hoist", (0, 2.0, 1.6), (0.1, 1.2, 0.1), "Box", "#2E2E33"),
        part("Bucket", (0, 1.3, 1.6), (0.6, 0.5, 0.6), "Cylinder", "#5E6B5A")])
    tower_stage = [[part("Base", (0, 0.4, 0), (2.4, 0.8, 2.4), "Cylinder", "#9A9A92")]]
    tower_stage.append(tower_stage[0] + [
        part("Leg %d" % i, (x, 1.9, z), (0.2, 2.2, 0.2), "Box", "#7A5334")
        for i, (x, z) in enumerate(((-0.8, -0.8), (0.8, -0.8), (-0.8, 0.8), (0.8, 0.8)))])
    tower_stage.append(tower_stage[1] + [
        part("Platform", (0, 3.05, 0), (2.2, 0.15, 2.2), "Box", "#9C7A54")])
    tower_stage.append(tower_stage[2] + [
        part("Roof", (0, 4.0, 0), (2.6, 1.4, 2.6), "Cone", "#B5523B")])
    return {
        "name": "Level 3",
        "file": "level_3",
        "seed": 3,
        "ground": "#94845C",
        "trees": {"pine": 4, "round_tree": 1},
        "crowns": {"pine": {"Crown_Low": "#3D6B2C", "Crown_Middle": "#4A7A33",
                            "Crown_Top": "#58893C"}},
        "camp": (0, 0),
        "camp_radius": 8.0,
        "camp_id": 12,
        "waves": [
            {"name": "Gully Fight", "uid": "l3-gully", "at": (-14, -14),
             "points": [(-19, -17), (-12, -20), (-20, -11)], "config": "configs/waves/skirmish"},
            {"name": "Ridge Fight", "uid": "l3-ridge", "at": (21, 13),
             "points": [(25, 16), (26, 10), (19, 18)], "config": "configs/waves/brawl"},
        ],
        "spawners": [
            ("Burrow Gully", (-22, -8), ["EnemySlow", "EnemyFast"], 3.0),
            ("Burrow Ridge", (25, 4), ["EnemySlow", "EnemyBigGuy"], 4.0),
            ("Burrow South", (0, -24), ["EnemySlow"], 2.5),
        ],
        "start": (0, -0.5),
        "decor": 44,
        "pieces": [
            truck("Supply Truck", (-5.5, 0, 4.2), "l3_supply_shelf",
                  cab="#E9C46A"),
            shelf("Supply Shelf", (-3.1, 0, 0.6), "l3_supply_shelf"),
            till("Till", (2.9, 0, -2.4), "l3_cash_desk"),
            desk("Cash Desk", (3.0, 0, 0.4), "l3_cash_desk"),
            bin_("Bin", (1.1, 0, -4.9), "l3_bin"),
            well("Well", (-5.4, -3.4)),
            # The quarry: a truck that hauls crates to a shelf among the cut stone.
            group("Quarry Pit", [rock_pile("Stone 1", (12.6, 11.6)),
                                 rock_pile("Stone 2", (5.4, 11.8), "#B8B3A8"),
                                 part("Pit", (10.6, 0.02, 8.2), (5, 0.04, 3.6), "Box", "#8D8576")]),
            truck("Quarry Truck", (14.6, 0, 6.0), "l3_quarry_shelf", rotation=180, cab="#E76F51",
                  cargo="#B8B3A8"),
            shelf("Quarry Shelf", (6.4, 0, 6.0), "l3_quarry_shelf", rotation=30),
            # The village: houses, a till and a desk.
            group("Village Houses", [
                house("House 1", (-10.5, 11.5), 15, "#E9E1D0", "#B5523B"),
                house("House 2", (-3.8, 11.8), -10, "#F2E8CF", "#6A994E"),
                house("House 3", (-12.4, 6.0), 80, "#EDE6D6", "#386641")]),
            till("Village Till", (-8.8, 0, 8.4), "l3_village_desk"),
            desk("Village Desk", (-6.0, 0, 8.8), "l3_village_desk", color="#6B4F3A"),
            # The mine past the quarry.
            group("Mine Entrance", [
                part("Hill", (19.0, 1.6, 0.6), (6.0, 3.2, 4.0), "Sphere", "#8D8576"),
                part("Mouth", (19.0, 0.9, -1.45), (1.8, 1.8, 0.3), "Box", "#1E1E24"),
                part("Beam", (19.0, 1.9, -1.6), (2.4, 0.25, 0.35), "Box", "#7A5334"),
                part("Post L", (18.0, 0.9, -1.6), (0.25, 1.8, 0.25), "Box", "#7A5334"),
                part("Post R", (20.0, 0.9, -1.6), (0.25, 1.8, 0.25), "Box", "#7A5334"),
                part("Rail", (19.0, 0.04, -4.2), (0.8, 0.08, 4.8), "Box", "#5E5E66"),
                part("Cart", (19.0, 0.45, -5.2), (0.9, 0.6, 1.2), "Box", "#5E6B5A")]),
            till("Mine Till", (16.2, 0, -6.0), "l3_mine_desk"),
            desk("Mine Desk", (15.2, 0, -2.8), "l3_mine_desk", color="#3D405B"),
            # The watchtower past the village.
            truck("Tower Truck", (2.6, 0, 21.2), "l3_tower_shelf", rotation=90, cab="#6A994E"),
            shelf("Tower Shelf", (-5.4, 0, 20.4), "l3_tower_shelf"),
        ],
        "gates": [
            {"name": "Quarry Gate", "id": 6, "kind": "Supplies", "cost": 24, "steps": 4,
             "at": (2.1, 3.4), "light": (8.8, 7.6),
             "stage_at": (10.6, 8.2),
             "stages": list(zip((0, 50, 100), quarry_stage)),
             "opens": ["Quarry Pit"], "guards": ["Quarry Truck", "Quarry Shelf"]},
            {"name": "Village Gate", "id": 7, "kind": "Money", "cost": 80, "steps": 4,
             "at": (-2.4, 3.5), "light": (-8.6, 9.6),
             "opens": ["Village Houses"], "guards": ["Village Till", "Village Desk"]},
            {"name": "Mine Gate", "id": 8, "kind": "Money", "cost": 260, "steps": 8,
             "at": (12.6, 2.2), "light": (17.8, -3.6),
             "opens": ["Mine Entrance"], "guards": ["Mine Till", "Mine Desk"]},
            {"name": "Tower Gate", "id": 9, "kind": "Supplies", "cost": 30, "steps": 5,
             "at": (-6.2, 15.8), "light": (-2.8, 21.4),
             "stage_at": (-1.6, 18.6),
             "stages": list(zip((0, 40, 80, 100), tower_stage)),
             "opens": [], "guards": ["Tower Truck", "Tower Shelf"]},
        ],
    }


# --- Civilians -------------------------------------------------------------------------------

# Captives waiting in the dark of each level, most of them behind its waves: (id, (x, z)). The
# level's goal counts rescues (the player config's _saveCivilianCount), so each level holds at
# least that many. Ids are unique within a level and never reused: the saved record keeps them.
# Each stands 3.5 units or more from any prop, so it shows whole and can be walked up to.
CIVILIANS = {
    "level_1": [(1, (-21.5, -7.5)), (2, (5.0, -26.0)), (3, (-17.0, 11.5))],
    "level_2": [(1, (1.5, -20.5)), (2, (21.5, 5.0)), (3, (-12.5, -12.5))],
    "level_3": [(1, (-18.5, -17.5)), (2, (24.5, 15.5)), (3, (6.5, -17.0))],
}


def civilians(level_file):
    """Each captive civilian and, beside it in the level, its reward: a pad with money, hidden
    until the civilian is rescued (the civilian names it by its path from the level root)."""
    nodes = []
    for uid, (x, z) in CIVILIANS.get(level_file, []):
        name = "Civilian %d" % uid
        reward = name + " Reward"
        # Facing the camp, where its rescuer comes from.
        yaw = math.degrees(math.atan2(-x, -z))
        nodes.append(template_ref(name, "templates/characters/civilian", position=(x, 0, z),
                                  rotation=(0, round(yaw, 1), 0), overrides={".": {
                                      "CivilianTemplate": {"uniqueIdOnLevel": uid},
                                      "ResourceSourceRefViewComponent": {
                                          "_resourceSourceObject": reward}}}))
        hidden = template_ref(reward, "templates/resources/rescue_reward", position=(x, 0, z))
        hidden["active"] = False
        nodes.append(hidden)
    return nodes


def level_1_text():
    """The hand-built first level with the pieces the generator places in it: the store's and
    the carrier spawner's nodes (put, or put back, after the camp's bin) and the civilians with their rewards (earlier ones
    replaced); everything else is kept as it is."""
    level = json.loads(LEVEL_1.read_text())
    children = [c for c in level["children"]
                if c["name"] not in ("Upgrades Store", "Carrier Spawner")
                and not c["name"].startswith("Civilian ") and not c["name"].startswith("Chest ")]
    at = next(i for i, c in enumerate(children) if c["name"] == "Bin") + 1
    children.insert(at, upgrades_store("level_1"))
    children.insert(at + 1, carrier_spawner("level_1"))
    level["children"] = children + civilians("level_1") + chests("level_1")
    return json.dumps(level, indent=1) + "\n"


# The chests of each level: UID, place and the kind they give, out in the dark where the
# player goes to fight and rescue.
CHESTS = {
    "level_1": [("l1-chest-west", (-16.0, -2.5), "Money"), ("l1-chest-south", (9.5, -20.0),
                                                             "Supplies")],
    "level_2": [("l2-chest-south", (-6.0, -21.0), "Money"), ("l2-chest-east", (24.0, 12.0),
                                                             "Supplies")],
    "level_3": [("l3-chest-west", (-22.0, -10.0), "Money"), ("l3-chest-east", (18.0, 21.5),
                                                            "Supplies")],
}


def chests(level_file):
    nodes = []
    for i, (uid, (x, z), kind) in enumerate(CHESTS.get(level_file, [])):
        yaw = math.degrees(math.atan2(-x, -z))
        nodes.append(template_ref("Chest %d" % (i + 1), "templates/props/item_chest",
                                  position=(x, 0, z), rotation=(0, round(yaw, 1), 0),
                                  overrides={".": {"ItemSourceComponent": {
                                      "UID": uid, "_spawnedResourceType": kind}}}))
    return nodes


LEVELS = [level_2(), level_3()]


# --- Output ----------------------------------------------------------------------------------


def level_text(level):
    return json.dumps(build_level(level), indent=1) + "\n"


def unlockables_text():
    """The unlockables config with the generated levels' prices: entries of other ids (the
    first level's) are kept as they are."""
    config = json.loads(UNLOCKABLES.read_text())
    table = config["_unlockableParameters"]
    prices = dict(zip(table["keyData"], table["valueData"]))
    for level in LEVELS:
        for plan in level["gates"]:
            prices[plan["id"]] = {"resourceType": plan["kind"], "unlockCost": plan["cost"],
                                  "stepsToUnlock": plan["steps"]}
        prices[level["camp_id"]] = {"resourceType": "Money", "unlockCost": 0, "stepsToUnlock": 1}
    market_prices(prices)
    ids = sorted(prices)
    if ids != list(range(len(ids))):
        sys.exit("unlockable ids must run 0, 1, 2, ... without gaps (the saved costs are an "
                 "array indexed by id): %s" % ids)
    table["keyData"] = ids
    table["valueData"] = [prices[i] for i in ids]
    return json.dumps(config, indent=2) + "\n"


def outputs():
    files = {ASSETS / "levels" / (level["file"] + ".json"): level_text(level) for level in LEVELS}
    files[UNLOCKABLES] = unlockables_text()
    files[LEVEL_1] = level_1_text()
    files[PROPS / "level_bounds.json"] = json.dumps(level_bounds(), indent=1) + "\n"
    for name, build in PROP_TEMPLATES.items():
        files[PROPS / (name + ".json")] = json.dumps(build(), indent=1) + "\n"
    files.update(market_outputs())
    files.update(carrier_outputs())
    return files


# The follow camera of the game scene and the portrait window of headless runs.
CAMERA_OFFSET = (0.0, 18.0, -12.6)
CAMERA_PITCH = 55.0
CAMERA_FOV = 60.0
SCREEN = (540, 960)
LABEL = (150, 60)  # the price panel, in pixels
HUD = {"wallet": (165, 30, 375, 90), "level title": (190, 35, 350, 85),
       "tap to start": (140, 825, 400, 885)}
# What a piece takes up around its place (half extents x, z and height), by the model it wears,
# for telling whether the start view shows it whole.
FOOTPRINTS = {"supply_truck": (1.1, 2.8, 2.8), "storage_shelf": (1.5, 1.5, 1.9),
              "cash_desk": (1.4, 1.4, 0.9), "till": (0.4, 0.3, 1.6), "bin": (1.1, 1.1, 1.2)}


def project(point, player):
    """Screen pixels (x from the left, y from the top) of a world point, or None behind."""
    camera = (player[0] + CAMERA_OFFSET[0], CAMERA_OFFSET[1], player[1] + CAMERA_OFFSET[2])
    d = (point[0] - camera[0], point[1] - camera[1], point[2] - camera[2])
    pitch = math.radians(CAMERA_PITCH)
    up = (0.0, math.cos(pitch), math.sin(pitch))
    forward = (0.0, -math.sin(pitch), math.cos(pitch))
    depth = sum(a * b for a, b in zip(d, forward))
    if depth <= 0:
        return None
    tan = math.tan(math.radians(CAMERA_FOV) / 2)
    aspect = SCREEN[0] / SCREEN[1]
    nx = d[0] / (depth * tan * aspect)
    ny = sum(a * b for a, b in zip(d, up)) / (depth * tan)
    return (SCREEN[0] / 2 * (1 + nx), SCREEN[1] / 2 * (1 - ny))


def start_view(level):
    """The player's start, the gates and the pieces of a level file, as the start view needs
    them: (name, place, rotation) of gates and of pieces with the model they wear."""
    player, gates, pieces = (0.0, 0.0), [], []
    hidden = set()  # what gates hide until they open
    for child in level["children"]:
        for component in child.get("components", []):
            if component["type"] == "ZoneUnlockProgressComponent":
                hidden.update(component.get("_externalObjectsToUnlock", []))
    for child in level["children"]:
        at = child.get("position", [0, 0, 0])
        types = [c["type"] for c in child.get("components", [])]
        if child["name"] in hidden or not child.get("active", True):
            continue
        if child["name"] == "Player":
            player = (at[0], at[2])
        elif "UnlockableZoneTemplate" in types:
            gates.append((child["name"], (at[0], at[2])))
        elif "InteractiveZoneTemplate" in types:
            for part_ in child.get("children", []):
                model = part_.get("template", "").rsplit("/", 1)[-1]
                if model in FOOTPRINTS:
                    yaw = child.get("rotation", [0, 0, 0])[1]
                    pieces.append((child["name"], (at[0], at[2]), yaw, FOOTPRINTS[model]))
    return player, gates, pieces


def report():
    """What each level's start view shows: the gate labels, what they would overlap, and the
    pieces of the camp that the view cuts or misses."""
    def overlaps(a, b):
        return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

    for path in sorted((ASSETS / "levels").glob("level_*.json")):
        level = json.loads(path.read_text())
        player, gates, pieces = start_view(level)
        print(level["name"])
        rects = []
        for name, (x, z) in gates:
            at = project((x, 3.5, z), player)
            if at is None:
                continue
            rect = (at[0] - LABEL[0] / 2, at[1] - LABEL[1] / 2,
                    at[0] + LABEL[0] / 2, at[1] + LABEL[1] / 2)
            inside = rect[2] > 0 and rect[0] < SCREEN[0] and rect[3] > 0 and rect[1] < SCREEN[1]
            if not inside:
                print("  %-16s off screen" % name)
                continue
            notes = [n for n, r in HUD.items() if overlaps(rect, r)]
            notes += [other for other, r in rects if overlaps(rect, r)]
            if rect[0] < 0 or rect[2] > SCREEN[0] or rect[1] < 0 or rect[3] > SCREEN[1]:
                notes.append("screen edge")
            print("  %-16s label at (%4.0f, %4.0f)%s" % (
                name, at[0], at[1], "  overlaps " + ", ".join(notes) if notes else ""))
            rects.append((name, rect))
        for name, (x, z), yaw, (hx, hz, height) in pieces:
            corners = []
            for cx, cz in ((-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz)):
                ox, oz = rotate_y((cx, cz), yaw)
                for y in (0.0, height):
                    corners.append(project((x + ox, y, z + oz), player))
            shown = sum(1 for c in corners if c is not None and 0 <= c[0] <= SCREEN[0]
                        and 0 <= c[1] <= SCREEN[1])
            state = "whole" if shown == len(corners) else ("cut" if shown else "off screen")
            print("  %-16s %s" % (name, state))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--report", action="store_true", help="print the labels at the start")
    args = parser.parse_args()
    if args.report:
        report()
        return
    stale = []
    for path, text in outputs().items():
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path.relative_to(ASSETS.parent)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        sys.exit("out of date, run tools/levels/generate_levels.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
