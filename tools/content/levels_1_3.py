"""Content of the level objects of level indices 1 to 3: markers, footstep guides and props,
and the PlayerHandler references that name them."""
from scene_kit import footsteps, obj, trigger  # noqa: F401  (the level writers use these)



def props():
    """Objects outside the level objects (under Props), shown and hidden by the steps."""
    return []



def mother_parameters():
    """Bool parameters of the walking character's animator that these levels use."""
    return []


def levels():
    """Children of each level object, by level index."""
    return {
        1: [trigger("Level2TriggerChildDrop", "ChildDrop", [-45, 0, 160], size=(8, 3, 8), active=False)],
        3: [footsteps("Level4FootSetp3", [-160, 0.02, 38], active=False),
            trigger("Level4TriggerPoint4", "AtmCash", [-158, 0, 34], active=False)],
    }


def refs():
    """PlayerHandler field -> object path."""
    return {"Level2TriggerChildDrop": "Levels/Level1/Level2TriggerChildDrop",
            "Level4FootSetp3": "Levels/Level3/Level4FootSetp3",
            "Level4TriggerPoint4": "Levels/Level3/Level4TriggerPoint4"}

