"""Content of the world's behaviours: the navigation arrow and checkpoints, the vacuum and dance
mini-games, the car's passenger seats and the finish line."""
from scene_kit import comp, obj  # noqa: F401


def world():
    """Root objects of the gameplay scene."""
    return []


def hud():
    """Children of the HUD canvas."""
    return []


def car_parts(car_name):
    """(children, components) added to the car of that name ("PlayerCar" or "PlayerNewCar")."""
    return [], []


def levels():
    """Children of each level object, by level index."""
    return {}
