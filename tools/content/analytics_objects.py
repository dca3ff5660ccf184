"""Writes the analytics facade's prefab "Analytics": one object with the facade and its
companion that checks the SDK's dependencies. The boot scene keeps it alive for the whole run
(boot_scenes.py); a scenario that starts in a scene gets it from this prefab."""
import os

from scene_kit import CONTENT, comp, obj, write_prefab

def analytics_services():
    # Its own object: the facade's start sets AnalyticsManager.instance.
    return obj("Analytics", components=[comp("AnalyticsManager"), comp("FirebaseAnalytics")])


def write(content_dir=CONTENT):
    write_prefab(os.path.join(content_dir, "prefabs", "analytics.json"), __file__, "Analytics", analytics_services())


if __name__ == "__main__":
    write()
