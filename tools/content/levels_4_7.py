"""Content of the level objects of level indices 4 to 7: markers, footstep guides and props,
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
    return {4: [trigger("Level5TriggerPoint3", "ChildPick", [-45, 0, 160], size=(8, 3, 8), active=False),
                trigger("Level5TriggerPoint4", "ChildHomeDrop", [-82, 0, 250], size=(8, 3, 8), active=False),
                footsteps("Level5FootSetp3", [-85, 0.02, 252], active=False)]}


def refs():
    """PlayerHandler field -> object path."""
    return {"Level5TriggerPoint3": "Levels/Level4/Level5TriggerPoint3",
            "Level5TriggerPoint4": "Levels/Level4/Level5TriggerPoint4",
            "Level5FootSetp3": "Levels/Level4/Level5FootSetp3"}

