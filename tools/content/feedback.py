"""What a finished task and a finished level show besides their panels: the task-done chime,
the sparkle at the marker and the panel sliding in; the completion panel's coins counting up."""
from scene_kit import comp, obj

TASK_DONE_CHIME = "task-done"
REWARD = 450   # the coins the completion panel's reward line counts up to


def _child(parent, name):
    return next(c for c in parent.get("children", []) if c["name"] == name)


def dress(hud):
    """Adds the feedback components to the HUD's task-done and completion panels."""
    done = _child(hud, "TaskDonePanel")
    done["components"] += [comp("AudioSource", clip=TASK_DONE_CHIME, clipLength=1.1),
                           comp("TaskDoneFeedback", chime="HUD/TaskDonePanel", sparkle="TaskSparkle")]
    reward = _child(_child(hud, "CompletePenal"), "Reward")
    reward["components"].append(comp("CoinCounter", amount=REWARD, seconds=1.2, prefix="+", suffix=" coins",
                                     landed="HUD/CompletePenal/Reward"))
    reward["components"].append(comp("AudioSource", clip="coin", clipLength=0.5))
    return hud


def world():
    """The sparkle, moved to each finished task's marker when it plays."""
    return [obj("TaskSparkle", components=[
        comp("ParticleSystem", playOnAwake=False, loop=False, duration=0.8, color="#ffd166"),
    ])]
