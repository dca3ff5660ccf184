"""Writes the analytics facade's prefab "Analytics": one object with the facade and its
companion that checks the SDK's dependencies. The boot scene keeps it alive for the whole run
(boot_scenes.py); a scenario that starts in a scene gets it from this prefab."""
import os

from scene_kit import comp, obj, write_prefab

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def analytics_services():
    # Its own object: the facade's start sets AnalyticsManager.instance.
    return obj("Analytics", components=[comp("AnalyticsManager"), comp("FirebaseAnalytics")])


if __name__ == "__main__":
    write_prefab(os.path.join(ROOT, "prefabs", "analytics.json"), "Analytics", analytics_services())
