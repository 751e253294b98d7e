#!/usr/bin/env python3
"""Writes the driver's animation clips (content/animation/driver/*.clip.asset.json).

The driver's visuals hang under "Pose" pivots, one per limb bone, placed at
the bone's joint, so a pose turns the look of a limb about its shoulder, hip
or neck while the physics bones stay exactly where the ragdoll has them. A
forearm or shin bone does not move with its posed upper limb, so its pivot is
carried along: its position follows the elbow or knee where the posed upper
limb puts it (forward kinematics, keyed densely enough to stay on the arc).
Every turn is about the body's side axis (x), so angles simply add.

Run it after changing a pose; it rewrites the four clips.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "animation", "driver")

# bone: (path, joint anchor y in the bone, parent limb or None, bone origin y in that parent)
LIMBS = {
    "UpperArmL": ("Pelvis/Chest/UpperArmL", 0.175, None, 0.0),
    "UpperArmR": ("Pelvis/Chest/UpperArmR", 0.175, None, 0.0),
    "ForearmL": ("Pelvis/Chest/UpperArmL/ForearmL", 0.175, "UpperArmL", -0.36),
    "ForearmR": ("Pelvis/Chest/UpperArmR/ForearmR", 0.175, "UpperArmR", -0.36),
    "ThighL": ("Pelvis/ThighL", 0.225, None, 0.0),
    "ThighR": ("Pelvis/ThighR", 0.225, None, 0.0),
    "ShinL": ("Pelvis/ThighL/ShinL", 0.2, "ThighL", -0.4),
    "ShinR": ("Pelvis/ThighR/ShinR", 0.2, "ThighR", -0.4),
    "Head": ("Pelvis/Chest/Head", -0.13, None, 0.0),
}

RIDE = {"UpperArmL": -50, "UpperArmR": -50, "ForearmL": -40, "ForearmR": -40,
        "ThighL": -90, "ThighR": -90, "ShinL": 90, "ShinR": 90, "Head": 0}
SUPERMAN = {"UpperArmL": -170, "UpperArmR": -165, "ForearmL": -5, "ForearmR": -10,
            "ThighL": 5, "ThighR": -5, "ShinL": 25, "ShinR": 15, "Head": -35}
REST = {name: 0 for name in LIMBS}


def rotate_x(deg, y, z):
    a = math.radians(deg)
    return y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)


def pivot(name, pose):
    """Local position (y, z) and x angle of a limb's pivot for a pose of angles."""
    _, anchor, parent, origin = LIMBS[name]
    if parent is None:
        return (anchor, 0.0), pose[name]
    parent_anchor = LIMBS[parent][1]
    # position = a_parent - o + R_parent (o + a - a_parent)
    y, z = rotate_x(pose[parent], origin + anchor - parent_anchor, 0.0)
    return (parent_anchor - origin + y, z), pose[parent] + pose[name]


def tracks(poses, times):
    out = []
    for name, (path, _, parent, _) in LIMBS.items():
        rot, pos = [], []
        for t, pose in zip(times, poses):
            (y, z), angle = pivot(name, pose)
            rot.append({"time": round(t, 4), "value": [round(angle, 3), 0, 0]})
            pos.append({"time": round(t, 4), "value": [0, round(y, 4), round(z, 4)]})
        out.append({"path": path + "/Pose", "property": "rotation", "keys": rot})
        if parent is not None:
            out.append({"path": path + "/Pose", "property": "position", "keys": pos})
    return out


def blend(a, b, u):
    return {k: a[k] + (b[k] - a[k]) * u for k in a}


def write(name, comment, clip):
    clip = {"//": comment, "type": "AnimationClip", **clip}
    with open(os.path.join(OUT, name + ".clip.asset.json"), "w") as f:
        json.dump(clip, f, indent=2)
        f.write("\n")


write("ride", "seated in the car: hands on the wheel, knees bent", {"tracks": tracks([RIDE], [0.0])})

# The throw: the body pitches forward (the root's lean, which the flight's physics expects exactly so) and
# the limbs stretch out of the seat into the flying pose.
LEAN = 0.25
steps = 6
flight = tracks([blend(RIDE, SUPERMAN, i / steps) for i in range(steps + 1)], [LEAN * i / steps for i in range(steps + 1)])
flight.insert(0, {"path": "", "property": "rotation",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": LEAN, "value": [75, 0, 0]}]})
write("flight", "the throw: the body lies forward over 0.25 s, arms reach ahead, legs stretch back", {"tracks": flight})

# The glide: arms and legs paddle against the wind, a loop played at the flight's remaining speed.
PERIOD, KEYS = 0.8, 8
glide_poses, glide_times = [], []
for i in range(KEYS + 1):
    s = math.sin(2 * math.pi * i / KEYS)
    pose = dict(SUPERMAN)
    pose.update({"UpperArmL": SUPERMAN["UpperArmL"] + 14 * s, "UpperArmR": SUPERMAN["UpperArmR"] - 14 * s,
                 "ThighL": SUPERMAN["ThighL"] + 16 * s, "ThighR": SUPERMAN["ThighR"] - 16 * s,
                 "ShinL": SUPERMAN["ShinL"] + 12 * max(s, 0), "ShinR": SUPERMAN["ShinR"] + 12 * max(-s, 0)})
    glide_poses.append(pose)
    glide_times.append(PERIOD * i / KEYS)
write("glide", "flying: arms and legs paddle, one loop every 0.8 s at full flight speed",
      {"loop": True, "tracks": tracks(glide_poses, glide_times)})

write("tumble", "the ragdoll: every look back on its bone, so physics alone shows the tumble and the rest",
      {"tracks": tracks([REST], [0.0])})
