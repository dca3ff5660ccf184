"""Content of the level objects of level indices 8 to 13: markers, footstep guides and props,
and the PlayerHandler references that name them."""
from scene_kit import footsteps, obj, trigger  # noqa: F401  (the level writers use these)


def levels():
    """Children of each level object, by level index."""
    return {}


def props():
    """Objects outside the level objects (under Props), shown and hidden by the steps."""
    return []


def refs():
    """PlayerHandler field -> object path."""
    return {}


def mother_parameters():
    """Bool parameters of the walking character's animator that these levels use."""
    return []
